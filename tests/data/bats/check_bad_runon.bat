REM ‰~‚Æüigoto :eof ‚ª‚È‚¢j
@echo off
goto %1
REM #jww
REM #cd
REM #hm | ‰~ | ü |
REM #:1
REM #h0
REM #c ”¼Œa/_/R:
REM #e
REM #:2
REM #h0
REM #e
:1
>>JWC_TEMP.TXT echo ci 0 0 %2
:2
>>JWC_TEMP.TXT echo 0 0 100 0
