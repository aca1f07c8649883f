@REM ”ÍˆÍ‚Ì}Œ`‚ð‘‚«’¼‚·
@echo off
rem #jw
rem #h2
@REM #hc ‘‚«’¼‚·”ÍˆÍ‚ð‘I‘ð
rem #e
powershell -NoProfile -File "%~dp0tool.ps1" jwc_temp.txt
if errorlevel 1 echo he •ÏŠ·‚ÉŽ¸”s‚µ‚Ü‚µ‚½> JWC_TEMP.TXT
