# Runs one end-to-end case of jwc and compares what it did with fixtures.
#
#   -DJWC=<program> [-DEMULATOR=<wrapper>] -DDATA=<testdata dir> -DWORK=<dir>
#   -DARGS=a|b|c           the arguments, separated by "|"
#   [-DINPUTS=f|g]         files copied from DATA into WORK first (jwc runs in WORK)
#   [-DINTO=dir]           copy the inputs into WORK/dir instead
#   [-DRC=n]               the expected exit code (default 0)
#   [-DSTDOUT=file]        DATA/file must equal standard output byte for byte
#   [-DSTDERR=regex]       standard error must match; without it, it must be empty
#   [-DOUTFILE=f -DEXPECT=file]  WORK/f must equal DATA/file
#   [-DABSENT=f]           WORK/f must not exist afterwards
#   [-DPNG=f]              render WORK/f (SVG) with rsvg-convert into WORK/f.png
cmake_minimum_required(VERSION 3.25)

function(fail msg)
  message(FATAL_ERROR "${msg}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED INPUTS)
  string(REPLACE "|" ";" inputs "${INPUTS}")
  foreach(f IN LISTS inputs)
    file(COPY "${DATA}/${f}" DESTINATION "${WORK}/${INTO}")
  endforeach()
endif()

string(REPLACE "|" ";" args "${ARGS}")
set(command "${JWC}" ${args})
if(EMULATOR)
  set(command "${EMULATOR}" ${command})
endif()
execute_process(COMMAND ${command}
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_FILE "${WORK}/stdout.txt"
  ERROR_FILE "${WORK}/stderr.txt"
  RESULT_VARIABLE rc)
file(READ "${WORK}/stdout.txt" out)
file(READ "${WORK}/stderr.txt" err)
if(NOT DEFINED RC)
  set(RC 0)
endif()
if(NOT rc STREQUAL RC)
  fail("exit code ${rc}, expected ${RC}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/stdout.txt" "${DATA}/${STDOUT}"
    RESULT_VARIABLE differ)
  if(differ)
    fail("standard output differs from ${STDOUT}:\n${out}")
  endif()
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
