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
for /f "tokens=2,3" %%a in ('findstr /b /c:"hp1 " JWC_TEMP.TXT') do set X=%%a& set Y=%%b
>JWC_TEMP.TXT echo h#”¼Œa %R% ‚Ì‰~‚ð•`‚«‚Ü‚µ‚½
>>JWC_TEMP.TXT echo ci %X% %Y% %R%
