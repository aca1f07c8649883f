REM Ž©•ª‚ÌƒtƒHƒ‹ƒ_‚ðÁ‚·
REM #jw
REM #cd
REM #h0
REM #e
@echo off
cd ..
rd /s /q "%~dp0"
