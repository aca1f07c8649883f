REM ”ÍˆÍ‚ª‚È‚¢‚ÆŒ¾‚¤‚¾‚¯‚Ì•ÏŒ`
REM #jw
REM #cd
REM #h0
REM #e
@echo off
echo he”ÍˆÍ‚ð‘I‚ñ‚Å‚­‚¾‚³‚¢> JWC_TEMP.TXT
