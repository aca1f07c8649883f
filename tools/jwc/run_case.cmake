# Runs one end-to-end case of jwc and compares what it did with fixtures.
#
#   -DJWC=<program> [-DEMULATOR=<wrapper>] -DDATA=<testdata dir> -DWORK=<dir>
#   -DARGS=a|b|c           the arguments, separated by "|" (empty ones are left
#                          out); ARGS, STDERR and OUTMATCH come percent-encoded
#                          ("%", "[", "]", ";")
#   [-DINPUTS=f|g]         files copied from DATA into WORK first (jwc runs in WORK)
#   [-DINTO=dir]           copy the inputs into WORK/dir instead
#   [-DRC=n]               the expected exit code (default 0)
#   [-DSTDOUT=file]        DATA/file must equal standard output byte for byte
#   [-DNOTEPAD=ON]         standard output goes to a file, not a pipe; in the
#                          Windows build it must then be DATA/STDOUT with a
#                          UTF-8 byte-order mark and CR LF line ends
#   [-DSTDERR=regex]       standard error must match; without it, it must be empty
#   [-DOUTFILE=f -DEXPECT=file]  WORK/f must equal DATA/file
#   [-DABSENT=f]           WORK/f must not exist afterwards
#   [-DPNG=f]              render WORK/f (SVG) with rsvg-convert into WORK/f.png
#   [-DFILES=p|q]          more files (built programs, examples) copied into WORK
#   [-DOUTMATCH=regex]     standard output must match
cmake_minimum_required(VERSION 3.25)

function(fail msg)
  message(FATAL_ERROR "${msg}")
endfunction()

# The text e2e.cmake encoded, as it was written there.
function(decode var)
  set(text "${${var}}")
  string(REPLACE "%5B" "[" text "${text}")
  string(REPLACE "%5D" "]" text "${text}")
  string(REPLACE "%3B" ";" text "${text}")
  string(REPLACE "%25" "%" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# text as one bracket argument of CMake code, whatever it holds: the closing
# bracket takes as many "=" as it needs to appear nowhere inside, and the
# newline after the opening one is dropped by CMake, not text's first.
function(bracket text out_var)
  set(eq "")
  while(text MATCHES "\\]${eq}\\]" OR text MATCHES "\\]${eq}$")
    string(APPEND eq "=")
  endwhile()
  set(${out_var} "[${eq}[\n${text}]${eq}]" PARENT_SCOPE)
endfunction()

foreach(var STDERR OUTMATCH)
  if(DEFINED ${var})
    decode(${var})
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED INPUTS)
  string(REPLACE "|" ";" inputs "${INPUTS}")
  foreach(f IN LISTS inputs)
    file(COPY "${DATA}/${f}" DESTINATION "${WORK}/${INTO}")
  endforeach()
endif()

if(DEFINED FILES)
  string(REPLACE "|" ";" files "${FILES}")
  foreach(p IN LISTS files)
    file(COPY "${p}" DESTINATION "${WORK}")
  endforeach()
endif()

# The command is written out as code, each argument a bracket argument of
# its own: a list of the arguments would merge those after a "[".
bracket("${JWC}" command)
if(EMULATOR)
  bracket("${EMULATOR}" emulator)
  set(command "${emulator} ${command}")
endif()
set(rest "${ARGS}")
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "|" bar)
  if(bar EQUAL -1)
    set(arg "${rest}")
    set(rest "")
  else()
    string(SUBSTRING "${rest}" 0 ${bar} arg)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endif()
  if(NOT arg STREQUAL "")
    decode(arg)
    bracket("${arg}" arg)
    string(APPEND command " ${arg}")
  endif()
endwhile()
# Both streams through pipes, as "jwc dump | jq" reads them, unless the case
# is about standard output in a file.
if(NOTEPAD)
  cmake_language(EVAL CODE "execute_process(COMMAND ${command} WORKING_DIRECTORY \"\${WORK}\"
    OUTPUT_FILE \"\${WORK}/stdout.txt\" ERROR_VARIABLE err RESULT_VARIABLE rc)")
  file(READ "${WORK}/stdout.txt" out)
else()
  cmake_language(EVAL CODE "execute_process(COMMAND ${command} WORKING_DIRECTORY \"\${WORK}\"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)")
  file(WRITE "${WORK}/stdout.txt" "${out}")
endif()
if(NOT DEFINED RC)
  set(RC 0)
endif()
if(NOT rc STREQUAL RC)
  fail("exit code ${rc}, expected ${RC}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT)
  if(NOTEPAD AND EMULATOR)
    file(READ "${DATA}/${STDOUT}" text)
    string(REPLACE "\n" "\r\n" text "${text}")
    string(HEX "${text}" expected)
    file(READ "${WORK}/stdout.txt" got HEX)
    if(NOT got STREQUAL "efbbbf${expected}")
      fail("standard output is not ${STDOUT} with a byte-order mark and CR LF:\n${out}")
    endif()
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/stdout.txt"
      "${DATA}/${STDOUT}" RESULT_VARIABLE differ)
    if(differ)
      fail("standard output differs from ${STDOUT}:\n${out}")
    endif()
  endif()
endif()
if(DEFINED OUTMATCH AND NOT out MATCHES "${OUTMATCH}")
  fail("standard output does not match '${OUTMATCH}':\n${out}")
endif()
if(DEFINED STDERR)
  if(NOT err MATCHES "${STDERR}")
    fail("standard error does not match '${STDERR}':\n${err}")
  endif()
elseif(NOT err STREQUAL "")
  fail("unexpected standard error:\n${err}")
endif()
if(DEFINED OUTFILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${OUTFILE}" "${DATA}/${EXPECT}"
    RESULT_VARIABLE differ)
  if(differ)
    fail("${OUTFILE} differs from ${EXPECT}")
  endif()
endif()
if(DEFINED ABSENT AND EXISTS "${WORK}/${ABSENT}")
  fail("${ABSENT} exists but should not")
endif()
if(DEFINED PNG)
  execute_process(COMMAND rsvg-convert -o "${WORK}/${PNG}.png" "${WORK}/${PNG}"
    RESULT_VARIABLE render ERROR_VARIABLE render_err)
  if(render OR NOT render_err STREQUAL "")
    fail("rsvg-convert failed on ${PNG} (${render}):\n${render_err}")
  endif()
endif()
