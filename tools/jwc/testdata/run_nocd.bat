REM カレントフォルダを指定しない変形
REM #jww
REM #hf
REM #h1
REM #e
@echo off
frame_transform.exe JWC_TEMP.TXT 5
