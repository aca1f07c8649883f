REM ˜A‘±ˆ— 3i•Û‘¶j
@echo off
REM #jw
REM #h0
REM #e
echo hq> JWC_TEMP.TXT
