REM 文字をクリップボードから貼り付け（jwkeys）
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
@echo off
REM 「1階平面図」をクリップボードに入れ、Ctrl+V で貼り付けてから Enter を押します。
REM 漢字やかなは必ず {X…} の中に書きます（{X の X は大文字）。
REM 送る文字は自由に書き換えてください。ただし } と " と % は使えません。
REM jwkeys.exe はこの BAT と同じフォルダに置いてください（上の cd の指定でそこが
REM 作業フォルダになり、jwkeys.exe は JWC_TEMP.TXT をそこで読みます）。
REM 押されるキー: 「1階平面図」をクリップボードへ、Ctrl+V、Enter
jwkeys.exe "{X1階平面図}{ENTER}" 0.3 1
