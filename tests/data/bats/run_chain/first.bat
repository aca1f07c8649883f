REM ˜A½‚Ì—á 1/3
REM #jw
REM #cd
REM #h1
REM #e
@echo off
>JWC_TEMP.TXT echo h/sub/second.bat
>>JWC_TEMP.TXT echo 0 0 0 50
