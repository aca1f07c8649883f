# End-to-end cases: the built jwc (under Wine in the Windows build) run on
# the fixtures in testdata/, its output compared with the expected files.
set(JWC_DATA "${CMAKE_CURRENT_SOURCE_DIR}/testdata")

# jwc_case(NAME <case> ARGS <a|b|c> [INPUTS <f|g>] [RC n] [STDOUT file]
#          [STDERR regex] [OUTFILE f EXPECT file] [ABSENT f] [PNG f]
#          [PROGRAM target] [INTO dir] [NOTEPAD ON] [LANG ja|en|auto])
# jwc runs with "--lang en" unless LANG says otherwise (auto: the language
# of the locale, Japanese here).
function(jwc_case)
  cmake_parse_arguments(C "" "NAME;ARGS;INPUTS;RC;STDOUT;STDERR;OUTFILE;EXPECT;ABSENT;PNG;PROGRAM;INTO;NOTEPAD;LANG"
    "" ${ARGN})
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
  set(defs -DJWC=$<TARGET_FILE:${C_PROGRAM}> -DDATA=${JWC_DATA}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/cases/${C_NAME} "-DARGS=${C_ARGS}")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND defs "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  foreach(key INPUTS RC STDOUT STDERR OUTFILE EXPECT ABSENT PNG INTO NOTEPAD)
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
jwc_case(NAME info_missing ARGS "info|absent.txt" RC 1
  STDERR "^jwc: cannot read \"absent.txt\": no such file\n$")
jwc_case(NAME info_folder ARGS "info|図面" INPUTS plan.txt INTO 図面 RC 1
  STDERR "^jwc: cannot read \"図面\": it is a folder, not a file\n$")
jwc_case(NAME info_folder_ja ARGS "info|図面" LANG ja INPUTS plan.txt INTO 図面 RC 1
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
jwc_case(NAME resave_utf8_in_place ARGS "resave|small_utf8.txt|small_utf8.txt"
  INPUTS small_utf8.txt OUTFILE small_utf8.txt EXPECT resave_small_utf8.txt)
jwc_case(NAME resave_other_name_for_input ARGS "resave|small_utf8.txt|./small_utf8.txt"
  INPUTS small_utf8.txt RC 1 STDERR "is the input file" OUTFILE small_utf8.txt EXPECT small_utf8.txt)
# A failed write names the system's reason before what became of the file.
jwc_case(NAME resave_unwritable ARGS "resave|small_sjis.txt|no/such/dir/out.txt"
  INPUTS small_sjis.txt RC 1
  STDERR "^jwc: cannot write \"no/such/dir/out.txt\": [^;\n]+; the temporary file")
jwc_case(NAME resave_bad_override ARGS "resave|--override|1,2,3|a|b" RC 2
  STDERR "--override needs eight whole numbers")
jwc_case(NAME resave_missing_input ARGS "resave|gone.txt|out.txt" RC 1
  STDERR "cannot read \"gone.txt\"" ABSENT out.txt)

# --- svg ---------------------------------------------------------------------
jwc_case(NAME svg_plan ARGS "svg|plan.txt|plan.svg" INPUTS plan.txt
  OUTFILE plan.svg EXPECT plan.svg PNG plan.svg)
# An office at 1:100: texts and marks at their true size. The picture is
# rendered into cases/svg_office/office_1to100.svg.png for a look.
jwc_case(NAME svg_office ARGS "svg|office_1to100.txt|office_1to100.svg" INPUTS office_1to100.txt
  OUTFILE office_1to100.svg EXPECT office_1to100.svg PNG office_1to100.svg)
jwc_case(NAME svg_unwritable ARGS "svg|plan.txt|no/dir/plan.svg" INPUTS plan.txt RC 1
  STDERR "^jwc: cannot write \"no/dir/plan.svg\": [^\n]+\n$")
jwc_case(NAME svg_to_folder ARGS "svg|plan.txt|." INPUTS plan.txt RC 1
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
