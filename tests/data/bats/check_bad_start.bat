REM ògÇï`Ç≠Åistart Ç≈ë“ÇΩÇ»Ç¢Åj
@echo off
REM #jww
REM #cd
REM #h1
REM #e
start "" "%~dp0frame.exe"
