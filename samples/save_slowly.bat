REM ゆっくり上書き保存（jwkeys・動作の遅いパソコン向け）
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
@echo off
REM キーが取りこぼされるときの例です。1秒待ってから Ctrl+S を押し、
REM キーの前ごとに 0.5 秒待ちます（2番目の数字。ふだんは 0.2）。
REM jwkeys.exe はこの BAT と同じフォルダに置いてください（上の cd の指定でそこが
REM 作業フォルダになり、jwkeys.exe は JWC_TEMP.TXT をそこで読みます）。
REM 押されるキー: 1秒待つ、Ctrl+S
jwkeys.exe "{10}^s" 0.5 1
