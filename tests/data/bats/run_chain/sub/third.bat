REM ˜A½‚Ì—á 3/3
REM #jw
REM #cd
REM #h1
REM #e
@echo off
>JWC_TEMP.TXT echo h#3 ‚Â–Ú‚Ü‚Å—ˆ‚Ü‚µ‚½
>>JWC_TEMP.TXT echo 50 50 50 0
