REM I‚í‚ç‚È‚¢•ÏŒ`
REM #jw
REM #cd
REM #h0
REM #e
@echo off
:loop
ping -n 2 127.0.0.1 > nul
goto loop
