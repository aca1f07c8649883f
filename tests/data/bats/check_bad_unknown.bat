REM ˆê‚Â‚¾‚¯‚Ü‚¿‚ª‚¢
@echo off
REM #jww
REM #cd
REM #hf
REM #hff
REM #e
