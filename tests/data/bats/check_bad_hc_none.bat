REM 線を選んで消す（#h1～#h4 がない）
@echo off
REM #jww
REM #cd
REM #hc 消す線を選んでください
REM #e
>JWC_TEMP.TXT echo hd
