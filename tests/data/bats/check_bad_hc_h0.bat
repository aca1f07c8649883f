REM 線を選んで消す（#h0 に #hc）
@echo off
REM #jww
REM #cd
REM #h0
REM #hc 消す線を選んでください
REM #e
>JWC_TEMP.TXT echo hd
