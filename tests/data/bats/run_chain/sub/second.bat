REM ˜A½‚Ì—á 2/3
REM #jw
REM #cd
REM #h0
REM #h/sub/third.bat
REM #e
@echo off
>JWC_TEMP.TXT echo 0 50 50 50
