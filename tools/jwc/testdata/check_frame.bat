REM ˜g‚ð•`‚­
REM #jww
REM #hf
REM #h1
REM #e
@echo off
start frame_transform.exe JWC_TEMP.TXT 5
jwkeys.exe ^s 0.2 1
