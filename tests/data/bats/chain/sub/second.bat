REM 連続処理 2（メニュー）
@echo off
goto %1
REM #jw
REM #hm | 線 | 円 |
REM #:1
REM #h1
REM #h/sub/third.bat
REM #e
REM #:2
REM #h3
REM #h/sub/third.bat
REM #e
:1
:2
