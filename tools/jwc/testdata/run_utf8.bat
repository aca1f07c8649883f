REM 線を引く（UTF-8）
@echo off
REM #jw
REM #cd
REM #h0
REM #e
>JWC_TEMP.TXT echo 0 0 10 0
