REM ŽwŽ¦“_‚É‰~‚ð•`‚­i‘‚«–ß‚µ‚Ì—áj
@echo off
REM #jw
REM #cd
REM #h0
REM #1 ‰~‚Ì’†S‚ðŽwŽ¦
REM #c ”¼Œa (mm)/_/R:
REM #e
set R=/R:10
if not "%~1"=="" set R=%~1
set R=%R:/R:=%
for /f "tokens=1-3" %%a in (JWC_TEMP.TXT) do if "%%a"=="hp1" set P=%%b %%c
>JWC_TEMP.TXT echo h#”¼Œa %R% ‚Ì‰~‚ð•`‚«‚Ü‚µ‚½
>>JWC_TEMP.TXT echo ci %P% %R%
