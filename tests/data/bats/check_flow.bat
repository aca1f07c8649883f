REM 要素の入力（タイトル付きメニュー）
@echo off
goto %1
REM #jww
REM #cd
REM #hm【要素入力】 |要素入力|道路作成あり|道路作成なし|
REM #:1
REM #h0
REM #1 始点を指示
REM #e
REM #:2
REM #h1
REM #hc 道路の中心線を選んでください
REM #c 幅 (m)/_/W:
REM #e
REM #:3
REM #h2
REM #hc 道路の中心線を選んでください
REM #e
:1
goto EXE-%1
:EXE-1
>>JWC_TEMP.TXT echo h#始点を受け取りました
goto :eof
:2
call :road %2
if errorlevel 1 (
  echo heエラー > JWC_TEMP.TXT
) else (
  start "" notepad "%~dp0road.log"
)
goto :eof
:3
call :road
exit /b
:road
road.exe JWC_TEMP.TXT %1 > "%~dp0road.log"
exit /b
