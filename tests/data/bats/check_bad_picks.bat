REM 一つだけまちがい
@echo off
REM #jww
REM #cd
REM #hf
REM #h0
REM #1 始点
REM #1 終点
REM #e
