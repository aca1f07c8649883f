REM ‘I‚ñ‚¾‚à‚Ì‚ðÁ‚µA‰~ŒÊ‚ðˆê‚Â•`‚­•ÏŒ`
REM #jw
REM #cd
REM #h1
REM #e
@echo off
echo hd> JWC_TEMP.TXT
echo ci 100 75 30 0 90>> JWC_TEMP.TXT
echo xyz a>> JWC_TEMP.TXT
