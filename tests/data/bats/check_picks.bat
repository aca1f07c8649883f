
@echo off
goto START
REM ==== 点と線を指示する外部変形 ====
REM #jww
REM #1 出力始点を指定
REM #2ln 基準線を指示
REM #10# 通過点を順に指示
REM #e
:START
>JWC_TEMP.TXT echo hd
>>JWC_TEMP.TXT echo 0 0 100 100
