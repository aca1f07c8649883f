REM JWC_TEMP.TXT ‚ðÁ‚µ‚Ä‚µ‚Ü‚¤•ÏŒ`
REM #jw
REM #cd
REM #h0
REM #e
@echo off
del JWC_TEMP.TXT
