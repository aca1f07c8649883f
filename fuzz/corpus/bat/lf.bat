REM t
rem #jw
@REM #99#
REM #1ln
REM #ht10
REM #g1
REM #zz
REM #e
echo h/x.bat > JWC_TEMP.TXT
start a.exe
