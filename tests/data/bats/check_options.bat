REM 半径を指定して円弧（UTF-8）
@echo off
REM #jww
REM #h1
REM #hc範囲を選択してください
REM #c 【開始半径】R0 (m)/_/R0:
REM #c【終了半径】R1 (m)/_/R1:
REM #e
python 外部変形/split.py jwc_temp.txt %1 %2
