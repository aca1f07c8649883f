REM 図面名を残す（指定の後ろに注記）
@echo off
REM #jww
REM #cd
REM #hf   ←必須
REM #h0
REM #e
>>JWC_TEMP.TXT echo h#図面を確かめました
