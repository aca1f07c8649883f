REM ‘I‚ñ‚¾}Œ`‚ð˜g‚ÅˆÍ‚ñ‚Åã‘‚«•Û‘¶
REM #jww
REM #cd
REM #hf
REM #h1
REM #e
@echo off
REM ‘I‚ñ‚¾}Œ`‚Ì‚Ü‚í‚è‚É 5 mm ‚ ‚¯‚Ä˜g‚ð•`‚«iframe_transform.exejA
REM Ctrl+S ‚Å}–Ê‚ðã‘‚«•Û‘¶‚µ‚Ü‚·ijwkeys.exejB
REM jwkeys.exe ‚Ì•ñi3 ”Ô–Ú‚Ì 1j‚Í JWC_TEMP.TXT ‚ð‚»‚Ì 1 s‚¾‚¯‚Å‘‚«’¼‚·‚Ì‚ÅA
REM ˜g‚Í FRAME.TXT ‚É•`‚¢‚Ä‚¨‚«AÅŒã‚É JWC_TEMP.TXT ‚ÌŒã‚ë‚Ö‘«‚µ‚Ü‚·B
copy /y JWC_TEMP.TXT FRAME.TXT > nul
frame_transform.exe FRAME.TXT 5
jwkeys.exe "^s" 0.2 1
type FRAME.TXT >> JWC_TEMP.TXT
del FRAME.TXT
