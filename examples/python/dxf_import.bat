REM DXF を取り込む（Python）
REM #jww
REM #cd
REM #1 DXF を置く点を指示してください
REM #c 取り込む DXF ファイルの名前
REM #e
@echo off
REM 指示した点に DXF の基点が来るように、DXF の図形を描きます。
REM 名前は C:\図面\敷地.dxf のような完全なパスか、この BAT のフォルダーからの相対で入力します。
REM jwkeys の zip の python フォルダーをこの BAT の隣に置き、ezdxf を入れて使います（py -m pip install ezdxf）。
set PYTHONPATH=%~dp0python
py -3 "%~dp0dxf_import.py" JWC_TEMP.TXT %*
