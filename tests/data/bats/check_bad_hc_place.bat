REM 線を選んで消す（#hc が離れている）
@echo off
REM #jww
REM #cd
REM #h1
REM #hf
REM #hc 消す線を選んでください
REM #e
>JWC_TEMP.TXT echo hd
