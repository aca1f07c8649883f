REM ƒƒjƒ…[‚Ì‚Ü‚¿‚ª‚¢
@echo off
goto %1
REM #jww
REM #hm | ˆê | “ñ |
REM #:1
REM #h0
REM #e
:1
:2
