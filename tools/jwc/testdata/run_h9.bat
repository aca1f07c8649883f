REM ”ÍˆÍŠO‚ÌŽw’è
REM #jw
REM #cd
REM #h9
REM #e
