REM ˜A‘±ˆ— 1i}–Ê‚ð€”õj
@echo off
REM #jw
REM #h0
REM #e
echo h/sub/second.bat> JWC_TEMP.txt
