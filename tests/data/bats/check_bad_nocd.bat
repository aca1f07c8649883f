REM ˆê‚Â‚¾‚¯‚Ü‚¿‚ª‚¢
@echo off
REM #jww
REM #hf
REM #h0
REM #e
jwkeys.exe "^s" 0.2 0
