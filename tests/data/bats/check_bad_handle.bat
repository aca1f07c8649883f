REM ˆê‚Â‚¾‚¯‚Ü‚¿‚ª‚¢
@echo off
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
echo ci 0 0 5>> JWC_TEMP.TXT
