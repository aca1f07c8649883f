# Checks the sample BAT of examples/: CR LF line ends, "jwc check" finding
# nothing in it, and that the call of jwkeys.exe in it plays as intended:
# "jwc keys --bat" on it must print EXPECT. What the BAT means (its memo,
# directives, the arguments jwkeys.exe receives) is jwc's to read.
#   -DBAT=<file> -DJWC=<program> [-DEMULATOR=<wrapper>] -DEXPECT=<file> -DWORK=<dir>
cmake_minimum_required(VERSION 3.25)

# Byte by byte: every LF follows a CR, every CR comes before an LF.
file(READ "${BAT}" hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")
set(previous "")
foreach(byte IN LISTS bytes)
  if((byte STREQUAL "0a" AND NOT previous STREQUAL "0d") OR
     (previous STREQUAL "0d" AND NOT byte STREQUAL "0a"))
    message(FATAL_ERROR "${BAT}: a line does not end in CR LF")
  endif()
  set(previous "${byte}")
endforeach()
if(NOT previous STREQUAL "0a")
  message(FATAL_ERROR "${BAT}: the last line does not end in CR LF")
endif()

# What Jw_cad reads (memo, directives, encoding) and what cmd runs is the
# BAT model's to judge: "jwc check" must find nothing, not even a warning.
set(check "${JWC}" check --werror --lang en "${BAT}")
if(EMULATOR)
  set(check "${EMULATOR}" ${check})
endif()
execute_process(COMMAND ${check} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "jwc check finds fault with ${BAT} (${rc}):\n${out}${err}")
endif()

# Each call's line, wait and report flag, then the keys its script sends.
file(MAKE_DIRECTORY "${WORK}")
set(command "${JWC}" keys --lang en --bat "${BAT}")
if(EMULATOR)
  set(command "${EMULATOR}" ${command})
endif()
# Through a pipe: a file would get the byte-order mark and CR LF for Notepad.
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORK}/stdout.txt" "${out}")
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "jwc keys failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/stdout.txt" "${EXPECT}"
  RESULT_VARIABLE differ)
if(differ)
  file(READ "${WORK}/stdout.txt" out)
  message(FATAL_ERROR "the script plays differently than ${EXPECT}:\n${out}")
endif()
