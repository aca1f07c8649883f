REM ‰~‚Æ“¹˜Hiƒƒjƒ…[j
@echo off
chcp 932 > nul
goto %1
REM #jww
REM #cd
REM #hf
REM #hmy‰~‚Æ“¹˜Hz | ‰~‚ð•`‚­ | “¹˜H‚ð‘I‚Ô |
REM #:1
REM #h0
REM #1 o—ÍŽn“_‚ðŽw’è
REM #2-%d I“_‚ðŽw’è
REM #c yŠJŽn”¼ŒazR0 (m)/_/R0:
REM #e
REM #:2
REM #h1 “¹˜H‚ð‘I‘ð‚µ‚Ä‚­‚¾‚³‚¢
REM #1ln ’†Sü‚ðŽwŽ¦
REM #e
:1
circle.exe %2
goto :eof
:2
road.exe JWC_TEMP.TXT
>>JWC_TEMP.TXT echo h#“¹˜H‚ð‘I‚Ñ‚Ü‚µ‚½
