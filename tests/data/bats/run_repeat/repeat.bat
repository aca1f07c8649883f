REM 点を打つ（繰り返しの例）
REM #jw
REM #cd
REM #h0
REM #1 点を指示
REM #e
@echo off
for /f "tokens=1-3" %%a in (JWC_TEMP.TXT) do if "%%a"=="hp1" set P=%%b %%c
>JWC_TEMP.TXT echo hr
>>JWC_TEMP.TXT echo pt %P%
