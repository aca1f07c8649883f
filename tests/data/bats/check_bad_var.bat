REM ‰~‚ð•`‚­i•Ï”‚Ì’¼Œã‚É >>j
@echo off
REM #jww
REM #cd
REM #h0
REM #e
set C=0 0
set R=5
echo ci %C% %R%>> JWC_TEMP.TXT
