REM Send keys to Jw_cad with jwkeys.exe (sample)
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
@echo off
REM jwkeys.exe lies in this BAT's folder, which the cd directive above made
REM the current folder; there it finds JWC_TEMP.TXT and in it the drawing
REM whose Jw_cad window gets the keys.
REM
REM Argument 1, the message script: Esc twice, a pause of half a second,
REM the text between {X and } pasted through the clipboard, then Enter.
REM Argument 2: seconds to wait before each key group.
REM Argument 3: 1 writes a line into JWC_TEMP.TXT that Jw_cad shows
REM when the transformation ends (sent / not sent).
REM
REM Try a script without Jw_cad:  jwc keys --wait 0.1 "{ESC 2}{5}..."
jwkeys.exe "{ESC 2}{5}{Xjwkeys sample}{ENTER}" 0.1 1
