REM 変形のあと上書き保存（jwkeys）
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
@echo off
REM 外部変形が終わったら、Jw_cad で Ctrl+S を押して図面を上書き保存します。
REM 変形の前に保存しておきたいときは、変形のプログラムより前に書きます。
REM jwkeys.exe はこの BAT と同じフォルダに置いてください（REM #cd でそこが
REM 作業フォルダになり、jwkeys.exe は JWC_TEMP.TXT をそこで読みます）。
REM 3番目の 1 は「送れたかどうか」を Jw_cad に知らせる指定です。
REM 押されるキー: Ctrl+S
jwkeys.exe "^s" 0.2 1
