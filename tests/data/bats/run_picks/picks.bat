REM 2 点の間に線を引く（指示点の例）
REM #jw
REM #cd
REM #h0
REM #1 始点を指示
REM #2 終点を指示
REM #e
@echo off
for /f "tokens=1-3" %%a in (JWC_TEMP.TXT) do (
  if "%%a"=="hp1" set P1=%%b %%c
  if "%%a"=="hp2" set P2=%%b %%c
)
>JWC_TEMP.TXT echo %P1% %P2%
