REM ˆê‚Â‚¾‚¯‚Ü‚¿‚ª‚¢
@echo off
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
frame.exe %1
