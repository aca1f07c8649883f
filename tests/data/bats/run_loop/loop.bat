REM Ž©•ª‚Ö˜A½‚µ‘±‚¯‚é
REM #jw
REM #cd
REM #h0
REM #e
@echo off
>JWC_TEMP.TXT echo h/loop.bat
