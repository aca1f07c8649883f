REM 変形のあと上書き保存（jwkeys）
REM #jww
REM #cd
REM #hf
REM #h0
REM #e
@echo off
REM 外部変形が終わったら、Jw_cad で Ctrl+S を押して図面を上書き保存します。
REM ほかの変形のプログラムと一緒に使うときも、jwkeys.exe の行は BAT のいちばん最後に書きます。
REM キーは BAT が終わってから Jw_cad が処理するので、前に書いても変形の前には保存されません。
REM そのうえ 3番目の 1 で JWC_TEMP.TXT が報告の 1 行に置き換わり、後の変形のプログラムが図面を読めなくなります。
REM jwkeys.exe はこの BAT と同じフォルダに置いてください（上の cd の指定でそこが
REM 作業フォルダになり、jwkeys.exe は JWC_TEMP.TXT をそこで読みます）。
REM 3番目の 1 は「送れたかどうか」を Jw_cad に知らせる指定です。
REM 押されるキー: Ctrl+S
jwkeys.exe "^s" 0.2 1
