REM 答えを知らせる（起動オプションの例）
REM #jw
REM #cd
REM #h0
REM #c 【開始半径】R0 (m)/_/R0:
REM #c倍率/_/S:
REM #e
@echo off
>JWC_TEMP.TXT echo h#[%1][%2]
