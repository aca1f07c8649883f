REM 一度だけ線を引く（ラベルがない）
@echo off
REM #jww
REM #cd
REM #h0
REM #e
if exist "%~dp0done.txt" GOTO END
>>JWC_TEMP.TXT echo 0 0 100 0
echo.> "%~dp0done.txt"
