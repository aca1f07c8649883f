# End-to-end cases: the built jwc (under Wine in the Windows build) run on
# the fixtures in testdata/, its output compared with the expected files.
set(JWC_DATA "${CMAKE_CURRENT_SOURCE_DIR}/testdata")

# jwc_case(NAME <case> ARGS <a|b|c> [INPUTS <f|g>] [RC n] [STDOUT file]
#          [STDERR regex] [OUTFILE f EXPECT file] [ABSENT f] [PNG f]
#          [PROGRAM target] [INTO dir] [NOTEPAD ON] [LANG ja|en|auto]
#          [FILES <p|q>] [OUTMATCH regex])
# jwc runs with "--lang en" unless LANG says otherwise (auto: the language
# of the locale, Japanese here). An argument may hold any character but "|".
function(jwc_case)
  # PARSE_ARGV, not ${ARGN}: in an expanded list a "[" holds the ";" after it,
  # so the values after one would run together.
  cmake_parse_arguments(PARSE_ARGV 0 C "" "NAME;ARGS;INPUTS;RC;STDOUT;STDERR;OUTFILE;EXPECT;ABSENT;PNG;PROGRAM;INTO;NOTEPAD;LANG;FILES;OUTMATCH"
    "")
  if(NOT C_PROGRAM)
    set(C_PROGRAM jwc)
    if(NOT C_LANG)
      set(C_LANG en)
    endif()
    if(NOT C_LANG STREQUAL "auto")
      if(C_ARGS STREQUAL "")
        set(C_ARGS "--lang|${C_LANG}")
      else()
        set(C_ARGS "--lang|${C_LANG}|${C_ARGS}")
      endif()
    endif()
  endif()
  # The free texts travel percent-encoded (run_case.cmake decodes them): a
  # "[", "]" or ";" in the list of definitions would merge the definitions
  # after it into one, and a check could be lost without a sound.
  foreach(key ARGS STDERR OUTMATCH)
    if(DEFINED C_${key})
      string(REPLACE "%" "%25" C_${key} "${C_${key}}")
      string(REPLACE "[" "%5B" C_${key} "${C_${key}}")
      string(REPLACE "]" "%5D" C_${key} "${C_${key}}")
      string(REPLACE ";" "%3B" C_${key} "${C_${key}}")
    endif()
  endforeach()
  set(defs -DJWC=$<TARGET_FILE:${C_PROGRAM}> -DDATA=${JWC_DATA}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cases/${C_NAME} "-DARGS=${C_ARGS}")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND defs "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  foreach(key INPUTS RC STDOUT STDERR OUTFILE EXPECT ABSENT PNG INTO NOTEPAD FILES OUTMATCH)
    if(DEFINED C_${key})
      list(APPEND defs "-D${key}=${C_${key}}")
    endif()
  endforeach()
  add_test(NAME jwc.${C_NAME}
    COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/run_case.cmake)
  # Wine takes the arguments in the locale's character set; wine.start (in
  # the top folder) has Wine running before the first case.
  set_tests_properties(jwc.${C_NAME} PROPERTIES ENVIRONMENT "LC_ALL=ja_JP.UTF-8"
    FIXTURES_REQUIRED wine)
endfunction()

# --- help and usage ---------------------------------------------------------
jwc_case(NAME help ARGS "--help" STDOUT help.out)
jwc_case(NAME help_slash ARGS "/?" STDOUT help.out)
# Japanese by the locale alone, and by the option against an English one.
jwc_case(NAME help_ja ARGS "--help" LANG auto STDOUT help_ja.out)
jwc_case(NAME help_ja_option ARGS "-h" LANG ja STDOUT help_ja.out)
jwc_case(NAME unknown_command_ja ARGS "draw" LANG ja RC 2
  STDERR "^jwc: \"draw\" というコマンドはありません（「jwc --help」で使い方を表示します）\n$")
jwc_case(NAME svg_help ARGS "svg|--help" STDOUT svg_help.out)
jwc_case(NAME no_command ARGS "" RC 2 STDERR "usage: jwc COMMAND")
jwc_case(NAME unknown_command ARGS "draw|x" RC 2 STDERR "^jwc: unknown command \"draw\"")
jwc_case(NAME keys_bad_option ARGS "keys|--pause|1|a" RC 2 STDERR "^jwc: unknown option --pause")
jwc_case(NAME keys_missing_wait ARGS "keys|a|--wait" RC 2 STDERR "--wait needs a value")
jwc_case(NAME info_two_files ARGS "info|a|b" RC 2 STDERR "give exactly one FILE")
# keys --bat: each jwkeys.exe call of a BAT, split as jwkeys.exe splits it.
jwc_case(NAME keys_bat_call ARGS "keys|--bat|check_save.bat" INPUTS check_save.bat
  OUTMATCH "^call\t14\t0\\.2\t1\nwait\t0\\.2\nsend\t\\^s\t")
jwc_case(NAME keys_bat_without_call ARGS "keys|--bat|run_error.bat" INPUTS run_error.bat RC 1
  STDERR "^jwc: \"run_error.bat\" calls no jwkeys.exe\n$")
jwc_case(NAME keys_bat_with_wait ARGS "keys|--bat|--wait|1|run_error.bat" RC 2
  STDERR "^jwc: --bat takes the wait from the BAT, not --wait")

# --- the case runner itself ----------------------------------------------------
# An argument holding "[" and ";" reaches jwc whole and the checks after it
# still run: a case that expects the wrong output fails, and for its output.
jwc_case(NAME args_with_brackets ARGS "info|[a;b.txt" RC 3
  STDERR "^jwc: cannot read \"\\[a;b\\.txt\": no such file\n$")
jwc_case(NAME wrong_output_fails ARGS "keys|[a" STDOUT empty.out)
set_tests_properties(jwc.wrong_output_fails PROPERTIES
  PASS_REGULAR_EXPRESSION "standard output differs from empty.out")

# --- keys ------------------------------------------------------------------
jwc_case(NAME keys_script ARGS "keys|{X東京}{ENTER}{5}^{TAB 2}{F13}" STDOUT keys_script.out)
jwc_case(NAME keys_wait ARGS "keys|--wait|abc|--|-a^" STDOUT keys_wait.out)
jwc_case(NAME keys_fail ARGS "keys|--lang|en|--wait=0.05|a{}b" STDOUT keys_fail.out)
jwc_case(NAME keys_refused ARGS "keys|--lang|en|--wait=0|a_b" STDOUT keys_refused.out)
jwc_case(NAME keys_unclosed ARGS "keys|ab{Xcd" STDOUT empty.out STDERR "no closing \"}\"")

# --- info and dump -----------------------------------------------------------
jwc_case(NAME info_plan ARGS "info|plan.txt" INPUTS plan.txt STDOUT info_plan.out)
jwc_case(NAME info_utf8 ARGS "info|small_utf8.txt" INPUTS small_utf8.txt STDOUT info_utf8.out)
jwc_case(NAME info_utf16 ARGS "info|small_utf16.txt" INPUTS small_utf16.txt
  STDOUT info_utf16.out)
jwc_case(NAME info_unsaved ARGS "info|unsaved.txt" INPUTS unsaved.txt STDOUT info_unsaved.out)
jwc_case(NAME info_nothing ARGS "info|nothing.txt" INPUTS nothing.txt STDOUT info_nothing.out)
jwc_case(NAME info_missing ARGS "info|absent.txt" RC 3
  STDERR "^jwc: cannot read \"absent.txt\": no such file\n$")
jwc_case(NAME info_folder ARGS "info|図面" INPUTS plan.txt INTO 図面 RC 3
  STDERR "^jwc: cannot read \"図面\": it is a folder, not a file\n$")
jwc_case(NAME info_folder_ja ARGS "info|図面" LANG ja INPUTS plan.txt INTO 図面 RC 3
  STDERR "^jwc: \"図面\" を読めません（ファイルではなくフォルダです）\n$")
# "jwc info JWC_TEMP.TXT > info.txt", as the guide suggests: on Windows a file
# for Notepad (byte-order mark, CR LF); the pipe cases above stay plain.
jwc_case(NAME info_to_file ARGS "info|plan.txt" INPUTS plan.txt STDOUT info_plan.out NOTEPAD ON)
jwc_case(NAME dump_plan ARGS "dump|plan.txt" INPUTS plan.txt STDOUT dump_plan.out)
jwc_case(NAME dump_small ARGS "dump|small_sjis.txt" INPUTS small_sjis.txt STDOUT dump_small.out)

# --- resave ------------------------------------------------------------------
jwc_case(NAME resave_plan ARGS "resave|plan.txt|out.txt" INPUTS plan.txt
  OUTFILE out.txt EXPECT resave_plan.txt ABSENT out.txt.jwc-tmp)
jwc_case(NAME resave_polylines ARGS "resave|--polylines|--override|-1,-1,5,-1,-1,-1,-1,-1|plan.txt|out.txt"
  INPUTS plan.txt OUTFILE out.txt EXPECT resave_polylines.txt)
# Pieces of curves come after every other entity, in curve order: the
# polyline moves behind the two lines that follow it.
jwc_case(NAME resave_polyline_order ARGS "resave|--polylines|polyline_z3.txt|out.txt"
  INPUTS polyline_z3.txt OUTFILE out.txt EXPECT resave_polyline_z3.txt)
# The guide's example: OUT in IN's encoding, UTF-8 with a byte-order mark.
jwc_case(NAME resave_utf8 ARGS "resave|small_utf8.txt|out.txt" INPUTS small_utf8.txt
  OUTFILE out.txt EXPECT resave_small_utf8.txt)
jwc_case(NAME resave_utf8_in_place ARGS "resave|small_utf8.txt|small_utf8.txt"
  INPUTS small_utf8.txt OUTFILE small_utf8.txt EXPECT resave_small_utf8.txt)
jwc_case(NAME resave_other_name_for_input ARGS "resave|small_utf8.txt|./small_utf8.txt"
  INPUTS small_utf8.txt RC 2 STDERR "is the input file" OUTFILE small_utf8.txt EXPECT small_utf8.txt)
# A failed write names the system's reason before what became of the file.
jwc_case(NAME resave_unwritable ARGS "resave|small_sjis.txt|no/such/dir/out.txt"
  INPUTS small_sjis.txt RC 3
  STDERR "^jwc: cannot write \"no/such/dir/out.txt\": [^;\n]+; the temporary file")
jwc_case(NAME resave_bad_override ARGS "resave|--override|1,2,3|a|b" RC 2
  STDERR "--override needs eight whole numbers")
jwc_case(NAME resave_missing_input ARGS "resave|gone.txt|out.txt" RC 3
  STDERR "cannot read \"gone.txt\"" ABSENT out.txt)

# --- diff --------------------------------------------------------------------
# One drawing in two encodings is the same; a circle moved 1 mm is not,
# unless the tolerance takes it in; a revision with a change of each sort.
jwc_case(NAME diff_same ARGS "diff|small_sjis.txt|small_utf8.txt" INPUTS small_sjis.txt|small_utf8.txt
  STDOUT diff_same.out)
jwc_case(NAME diff_moved ARGS "diff|plan.txt|plan_moved.txt" INPUTS plan.txt|plan_moved.txt RC 1
  STDOUT diff_moved.out)
jwc_case(NAME diff_moved_within ARGS "diff|--tolerance|2|plan.txt|plan_moved.txt"
  INPUTS plan.txt|plan_moved.txt STDOUT diff_moved_within.out)
jwc_case(NAME diff_revised ARGS "diff|plan.txt|plan_revised.txt" INPUTS plan.txt|plan_revised.txt
  RC 1 STDOUT diff_revised.out)
jwc_case(NAME diff_revised_ja ARGS "diff|--svg|revised.svg|plan.txt|plan_revised.txt" LANG ja
  INPUTS plan.txt|plan_revised.txt RC 1 STDOUT diff_revised_ja.out PNG revised.svg)
jwc_case(NAME diff_json ARGS "diff|--json|plan.txt|plan_revised.txt"
  INPUTS plan.txt|plan_revised.txt RC 1 STDOUT diff_revised.json)
jwc_case(NAME diff_bad_tolerance ARGS "diff|--tolerance|-1|plan.txt|plan.txt" RC 2
  STDERR "^jwc: --tolerance needs a distance from 0, not \"-1\" \\(try 'jwc diff --help'\\)\n$")
jwc_case(NAME diff_one_file ARGS "diff|plan.txt" LANG ja RC 2
  STDERR "^jwc: A と B の 2 つを指定します")
jwc_case(NAME diff_unreadable ARGS "diff|plan.txt|absent.txt" INPUTS plan.txt RC 3
  STDERR "^jwc: cannot read \"absent.txt\": no such file\n$")
jwc_case(NAME diff_svg_unwritable ARGS "diff|--svg|no/dir/d.svg|plan.txt|plan.txt" INPUTS plan.txt
  RC 3 STDERR "^jwc: cannot write \"no/dir/d.svg\"")

# --- svg ---------------------------------------------------------------------
jwc_case(NAME svg_plan ARGS "svg|plan.txt|plan.svg" INPUTS plan.txt
  OUTFILE plan.svg EXPECT plan.svg PNG plan.svg)
# An office at 1:100: texts and marks at their true size. The picture is
# rendered into cases/svg_office/office_1to100.svg.png for a look.
jwc_case(NAME svg_office ARGS "svg|office_1to100.txt|office_1to100.svg" INPUTS office_1to100.txt
  OUTFILE office_1to100.svg EXPECT office_1to100.svg PNG office_1to100.svg)
jwc_case(NAME svg_unwritable ARGS "svg|plan.txt|no/dir/plan.svg" INPUTS plan.txt RC 3
  STDERR "^jwc: cannot write \"no/dir/plan.svg\": [^\n]+\n$")
jwc_case(NAME svg_to_folder ARGS "svg|plan.txt|." INPUTS plan.txt RC 3
  STDERR "^jwc: cannot write \".\": it is a folder, not a file\n$")

# --- examples ----------------------------------------------------------------
if(JWKEYS_EXAMPLES)
  jwc_case(NAME example_transform PROGRAM frame_transform ARGS "plan.txt|2.5" INPUTS plan.txt
    OUTFILE plan.txt EXPECT transform_plan.txt)
  jwc_case(NAME example_transform_nothing PROGRAM frame_transform ARGS "nothing.txt"
    INPUTS nothing.txt OUTFILE nothing.txt EXPECT transform_nothing.txt)
  # Jw_cad users keep drawings in folders with Japanese names; under Wine with
  # a Japanese locale the name must reach the example whole, not through the
  # ANSI code page of argv.
  jwc_case(NAME example_transform_japanese_folder PROGRAM frame_transform
    ARGS "図面/plan.txt|2.5" INPUTS plan.txt INTO 図面
    OUTFILE 図面/plan.txt EXPECT transform_plan.txt)
endif()
set(bat_defs -DJWC=$<TARGET_FILE:jwc> -DBAT=${PROJECT_SOURCE_DIR}/examples/send_keys.bat
  -DEXPECT=${JWC_DATA}/bat_keys.out -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cases/example_bat)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(APPEND bat_defs "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
add_test(NAME jwc.example_bat
  COMMAND ${CMAKE_COMMAND} ${bat_defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_bat.cmake)

# --- check -------------------------------------------------------------------
jwc_case(NAME check_findings ARGS "check|--lang|ja|check_frame.bat" INPUTS check_frame.bat RC 1
  STDOUT check_frame_ja.out)
jwc_case(NAME check_clean ARGS "check|--lang|en|check_save.bat" INPUTS check_save.bat
  STDOUT check_save.out)
jwc_case(NAME check_missing ARGS "check|--lang|en|gone.bat" RC 3
  STDERR "^jwc: cannot read \"gone.bat\": no such file\n$")
jwc_case(NAME check_no_bat ARGS "check" RC 2 STDERR "missing BAT")

# --- run -----------------------------------------------------------------------
# DRAWING (plan.txt) must come out unchanged every time.
if(NOT CMAKE_CROSSCOMPILING)
  jwc_case(NAME run_needs_windows ARGS "run|--lang|en|run_error.bat|plan.txt"
    INPUTS "run_error.bat|plan.txt" RC 3 STDERR "needs Windows" ABSENT JWC_TEMP.TXT)
  jwc_case(NAME test_needs_windows ARGS "test" RC 3 STDERR "needs Windows")
else()
  # Without #cd the BAT runs in a folder standing for Jw_cad's, where the
  # program beside it is not found: hq stays.
  jwc_case(NAME run_not_executed ARGS "run|--lang|en|run_nocd.bat|plan.txt"
    INPUTS "run_nocd.bat|plan.txt" FILES "$<TARGET_FILE:frame_transform>" RC 1
    OUTMATCH "no REM #cd.*outcome: not executed" OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_error ARGS "run|--lang|ja|run_error.bat|plan.txt"
    INPUTS "run_error.bat|plan.txt" RC 1
    OUTMATCH "結果: エラー「範囲を選んでください」" OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_timeout ARGS "run|--lang|en|--timeout|5|run_sleep.bat|plan.txt"
    INPUTS "run_sleep.bat|plan.txt" RC 1 OUTMATCH "time-out: the BAT ran longer than 5 s"
    OUTFILE plan.txt EXPECT plan.txt)
  set_tests_properties(jwc.run_timeout PROPERTIES TIMEOUT 60)
  # The example transformation: the frame drawn, Ctrl+S sent to the stand-in
  # window with the drawing's title, jwkeys.exe's report added; the drawing
  # after it is the example plan resaved with the frame's four lines.
  if(JWKEYS_EXAMPLES)
    set(example ${PROJECT_SOURCE_DIR}/examples/transform)
    jwc_case(NAME run_frame_and_save
      ARGS "run|--lang|ja|--out|after.txt|--svg|frame.svg|frame_and_save.bat|sample_plan.txt"
      FILES "$<TARGET_FILE:frame_transform>|$<TARGET_FILE:jwkeys>|${example}/frame_and_save.bat|${example}/sample_plan.txt"
      OUTMATCH "ウィンドウ: サンプル 図面.jww - jw_win.*keys	d17 d83 u83 u17 u83
.*結果: 実行しました
メッセージ: メッセージ送信しました
.*追加: 4（線 4）"
      OUTFILE after.txt EXPECT run_frame_after.txt PNG frame.svg)
    # It takes the foreground of the Wine session the end-to-end cases share.
    set_tests_properties(jwc.run_frame_and_save PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 120)
    # jwc test on the example's cases (examples/transform/tests/), in a copy
    # of the example's folder with its programs: the commands of the guides'
    # walkthrough. A case recorded with --new is the committed frame.jwtest;
    # the default run leaves out _fails/, whose case fails on purpose with the
    # frame 1 mm off, its difference in info's words and a picture.
    set(example_files "$<TARGET_FILE:frame_transform>|$<TARGET_FILE:jwkeys>|${example}/frame_and_save.bat|${example}/sample_plan.txt")
    jwc_case(NAME test_new ARGS "test|--new|tests/frame|frame_and_save.bat|sample_plan.txt"
      FILES "${example_files}" OUTMATCH "^recorded \"tests/frame.jwtest\" \\(done\\)\n$"
      OUTFILE tests/frame.jwtest EXPECT ../../../examples/transform/tests/frame.jwtest)
    jwc_case(NAME test_example ARGS "test|--junit|report.xml|-j|2|tests"
      FILES "${example_files}|${example}/tests"
      OUTMATCH "^PASS nothing_selected [^\n]*\nPASS frame [^\n]*\n2 passed, 0 failed\n$")
    jwc_case(NAME test_example_fails ARGS "test|--svg|pictures|tests/_fails"
      FILES "${example_files}|${example}/tests" RC 1
      OUTMATCH "FAIL moved_frame: tests.*_fails.moved_frame.jwtest
  drawing: 3 missing, 3 extra, [0-9]+ matched \\(tolerance [^)]*\\)
    missing: line x1=-5 y1=-6 x2=205 y2=-6 [^\n]*
(    missing: [^\n]*\n)*    extra: line [^\n]*
(    extra: [^\n]*\n)*  picture: pictures.moved_frame.svg
0 passed, 1 failed
$" PNG pictures/moved_frame.svg)
    jwc_case(NAME test_example_update ARGS "test|--update|tests/_fails"
      FILES "${example_files}|${example}/tests"
      OUTMATCH "FAIL moved_frame.*  updated: what came out is now expected\n0 passed, 1 failed\nupdated: 1\n$")
    set_tests_properties(jwc.test_new jwc.test_example jwc.test_example_fails
      jwc.test_example_update PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 120)
  endif()
  # A BAT named with blanks and Japanese that deletes JWC_TEMP.TXT.
  jwc_case(NAME run_file_deleted ARGS "run|--lang|en|run 削除 テスト.bat|plan.txt"
    INPUTS "run 削除 テスト.bat|plan.txt" RC 1 OUTMATCH "outcome: JWC_TEMP.TXT is gone"
    OUTFILE plan.txt EXPECT plan.txt)
  # hd deletes the 31 entities selected; an arc of five numbers is taken, a
  # line that is no entity is listed.
  jwc_case(NAME run_delete_and_add ARGS "run|--lang|en|run_replace.bat|plan.txt"
    INPUTS "run_replace.bat|plan.txt"
    OUTMATCH "outcome: done\n.*five numbers.*: 1\nlines Jw_cad cannot place: 1\n  3: xyz a\ndeleted \\(hd\\): 31 .*\nadded: 1 \\(arc 1\\)\n"
    OUTFILE plan.txt EXPECT plan.txt)
  # A directive outside the table is noted and left out; the BAT still runs.
  jwc_case(NAME run_directive_out_of_range ARGS "run|--lang|en|run_h9.bat|plan.txt"
    INPUTS "run_h9.bat|plan.txt" RC 1
    OUTMATCH "note: line 4: \"#h9\" is no documented directive.*outcome: not executed"
    OUTFILE plan.txt EXPECT plan.txt)
  # Given the BAT's own JWC_TEMP.TXT as the drawing, the run refuses to
  # overwrite it.
  jwc_case(NAME run_drawing_is_the_exchange_file ARGS "run|--lang|en|run_error.bat|JWC_TEMP.TXT"
    INPUTS "run_error.bat|JWC_TEMP.TXT" RC 2 STDERR "would be overwritten"
    OUTFILE JWC_TEMP.TXT EXPECT JWC_TEMP.TXT)
  jwc_case(NAME run_not_an_exchange_file ARGS "run|--lang|en|run_error.bat|run_error.bat"
    INPUTS "run_error.bat" RC 3 STDERR "is not an exchange file" ABSENT JWC_TEMP.TXT)
  # The fixtures of the guides' section on menus, chains, picks and options
  # (tests/data/bats/run_*/), each in its folder beside plan.txt.
  set(bats ${PROJECT_SOURCE_DIR}/tests/data/bats)
  jwc_case(NAME run_menu ARGS "run|--lang|en|--menu|1|--option|5|run_menu/menu.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_menu"
    OUTMATCH "menu: 1 短い線
  arguments: %1 1, %2 /M:5
.*notice: 短い線 \\[/M:5\\]
.*added: 1 \\(line 1\\)"
    OUTFILE plan.txt EXPECT plan.txt)
  # The menu's title (before the first "|") is no item: item 2 is the
  # second text between the bars, and %1 is 2.
  jwc_case(NAME run_menu_second ARGS "run|--lang|en|--menu|2|run_menu/menu.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_menu"
    OUTMATCH "menu: 2 長い線
  arguments: %1 2
.*notice: 長い線
.*added: 1 \\(line 1\\)"
    OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_menu_missing ARGS "run|--lang|en|run_menu/menu.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_menu" RC 2
    STDERR "menu.bat shows a menu \\(1 短い線 \\| 2 長い線\\): give --menu N")
  jwc_case(NAME run_options ARGS "run|--lang|en|--option|12|--option=|run_options/options.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_options"
    OUTMATCH "arguments: %1 /R0:12
.*notice: \\[/R0:12\\]\\[\\]
" OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_picks ARGS "run|--lang|en|--point|0,0|--point|30,40|run_picks/picks.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_picks"
    OUTMATCH "point #1 始点を指示: 0,0
  point #2 終点を指示: 30,40
.*added: 1 \\(line 1\\)"
    OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_chain ARGS "run|--lang|en|run_chain/first.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_chain"
    OUTMATCH "=== step 2 \\(chained: h/ written back\\) ===
.*=== step 3 \\(chained: #h/ in the header\\) ===
.*notice: 3 つ目まで来ました
.*BATs run: 3
"
    OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_repeat ARGS "run|--lang|en|--point|10,10|--point|20,20|run_repeat/repeat.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_repeat"
    OUTMATCH "point #1 点を指示: 10,10
.*=== step 2 \\(again for hr\\) ===
.*point #1 点を指示: 20,20
.*note: hr: Jw_cad would start the transformation again; stopped after 1 repeat"
    OUTFILE plan.txt EXPECT plan.txt)
  # The guides' worked example of what to write back.
  jwc_case(NAME run_circle ARGS "run|--lang|en|--point|10,20|--option|5|run_circle/circle.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_circle"
    OUTMATCH "notice: 半径 5 の円を描きました
.*added: 1 \\(circle 1\\)"
    OUTFILE plan.txt EXPECT plan.txt)
  # A user's JWC_TEMP.TXT beside a #cd BAT is the same after the run, byte
  # for byte; a usage error prints only itself; choices no BAT asked for
  # are a usage error naming them.
  jwc_case(NAME run_keeps_users_file ARGS "run|--lang|en|--menu|2|run_menu/menu.bat|run_menu/plan.txt"
    INPUTS "JWC_TEMP.TXT|plan.txt" INTO run_menu FILES "${bats}/run_menu"
    OUTMATCH "added: 1 \\(line 1\\).*is back as it was"
    OUTFILE run_menu/JWC_TEMP.TXT EXPECT JWC_TEMP.TXT)
  jwc_case(NAME run_usage_error_alone ARGS "run|--lang|en|--menu|1|run_menu/menu.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_menu" RC 2 STDOUT empty.out
    STDERR "^jwc: menu.bat:9: \"#c 余白 \\(mm\\)/_/M:\" asks for an option")
  jwc_case(NAME run_unused_choice ARGS "run|--lang|en|--menu|2|--menu|1|run_menu/menu.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_menu" RC 2
    STDERR "no BAT of the run asked for --menu 1")
  # What Wine's cmd lets pass: the check's error comes before the run; a
  # UTF-8 BAT is named as such.
  jwc_case(NAME run_check_errors_first ARGS "run|--lang|en|check_bad_handle.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/check_bad_handle.bat" RC 1
    OUTMATCH "jwc check: check_bad_handle.bat:8: error: .*outcome: ")
  jwc_case(NAME run_utf8_bat ARGS "run|--lang|en|run_utf8.bat|plan.txt"
    INPUTS "run_utf8.bat|plan.txt"
    OUTMATCH "the BAT is UTF-8: cmd reads a BAT in the console's code page")
  # A BAT that chains to itself, and one that deletes its own folder: a
  # defined outcome each, the drawing untouched.
  jwc_case(NAME run_loop ARGS "run|--lang|en|--max-chain|3|run_loop/loop.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_loop" RC 1
    OUTMATCH "outcome: the chain goes on past 3 BATs" OUTFILE plan.txt EXPECT plan.txt)
  jwc_case(NAME run_vanish ARGS "run|--lang|en|run_vanish/vanish.bat|plan.txt"
    INPUTS plan.txt FILES "${bats}/run_vanish" RC 1
    OUTMATCH "outcome: JWC_TEMP.TXT is gone" OUTFILE plan.txt EXPECT plan.txt)
endif()

# The guides' examples of jwc run: the BATs shown are the fixtures above, the
# commands those of the cases above; likewise the printed examples of info,
# dump, resave, svg and check.
find_program(JWC_PYTHON python3)
if(JWC_PYTHON AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME jwc.run_guide COMMAND ${JWC_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_run_guide.py
           ${PROJECT_SOURCE_DIR} docs/jwc.md docs/jwc.ja.md)
  add_test(NAME jwc.test_guide COMMAND ${JWC_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_test_guide.py
           ${PROJECT_SOURCE_DIR} docs/jwc.md docs/jwc.ja.md)
  add_test(NAME jwc.console_guide COMMAND ${JWC_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/check_console_guide.py
           ${PROJECT_SOURCE_DIR} docs/jwc.md docs/jwc.ja.md)
endif()
