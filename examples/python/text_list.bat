REM 選んだ文字を一覧にする（Python）
REM #jww
REM #cd
REM #h3
REM #hc 一覧にする文字を範囲で選んでください
REM #1 一覧を置く位置を指示してください
REM #e
@echo off
REM jwkeys の zip の python フォルダーをこの BAT の隣に置いて使います。
set PYTHONPATH=%~dp0python
py -3 "%~dp0text_list.py" JWC_TEMP.TXT
