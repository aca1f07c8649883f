REM ˜g‚Ìü‚ðˆø‚­iƒƒjƒ…[‚Ì—áj
@echo off
goto %1
REM #jw
REM #cd
REM #h1
REM #hm ü‚ð‘I‚ñ‚Å‚­‚¾‚³‚¢ | ’Z‚¢ü | ’·‚¢ü |
REM #:1
REM #c —]”’ (mm)/_/M:
REM #e
REM #:2
REM #e
:1
>JWC_TEMP.TXT echo h#’Z‚¢ü [%2]
>>JWC_TEMP.TXT echo 0 0 10 0
goto :eof
:2
>JWC_TEMP.TXT echo h#’·‚¢ü
>>JWC_TEMP.TXT echo 0 0 100 0
