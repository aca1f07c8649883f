REM menu
goto %1
REM #jww
REM #hm | a | b |
REM #:1
REM #1 p
REM #c x/_/R0:
REM #e
REM #:2
REM #h/sub/next.bat
REM #e
:1
echo ci 0 0 5>> JWC_TEMP.TXT
jwkeys.exe "{Xあ}^s" 0.2 1
