# Builds a project that uses jwkeys from outside the tree and runs its
# frame_transform on a fixture.
#
#   -DSOURCE=<project> -DPROGRAM=<path in its build tree> -DWORK=<dir>
#   -DGENERATOR=<gen> -DDATA=<fixtures>
#   -DJWKEYS_SOURCE_DIR=<tree>
#   [-DINSTALL_FROM=<build tree>]  install its SDK component to WORK/prefix and
#                                  find it there (with TOOLCHAIN: through the
#                                  toolchain file installed there); with
#                                  -DNM=<nm> its libraries must hold no
#                                  test-only platform
#   [-DCXX=<compiler> | -DTOOLCHAIN=<file>] [-DEMULATOR=<wrapper>]
#   [-DNO_GTEST=ON]                 configure with GoogleTest made unfindable
cmake_minimum_required(VERSION 3.25)

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/run")

set(configure -S "${SOURCE}" -B "${WORK}/build" -G "${GENERATOR}"
    "-DJWKEYS_SOURCE_DIR=${JWKEYS_SOURCE_DIR}" "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror")
if(INSTALL_FROM)
  step("install" ${CMAKE_COMMAND} --install "${INSTALL_FROM}" --component sdk
       --prefix "${WORK}/prefix")
  # The SDK alone: no programs, guides or samples of the users' download.
  file(GLOB_RECURSE strays RELATIVE "${WORK}/prefix" "${WORK}/prefix/*.exe"
       "${WORK}/prefix/*.txt" "${WORK}/prefix/*.bat")
  list(FILTER strays EXCLUDE REGEX "^lib/cmake/")
  if(strays)
    message(FATAL_ERROR "the SDK install holds files of the download: ${strays}")
  endif()
  if(TOOLCHAIN)
    # The toolchain file installed with the library, which finds the library
    # beside itself: the source tree is not needed.
    set(TOOLCHAIN "${WORK}/prefix/lib/cmake/jwkeys/mingw-w64-x86_64.cmake")
  else()
    list(APPEND configure "-DCMAKE_PREFIX_PATH=${WORK}/prefix")
  endif()
endif()
if(TOOLCHAIN)
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
else()
  list(APPEND configure "-DCMAKE_CXX_COMPILER=${CXX}")
endif()
if(INSTALL_FROM)
  file(GLOB_RECURSE archives "${WORK}/prefix/*.a")
  if(NM AND archives)
    execute_process(COMMAND ${NM} -C --defined-only ${archives} OUTPUT_VARIABLE symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "jwkeys::(Fake|Failing)Platform::[^\n]*" test_only "${symbols}")
    if(test_only)
      message(FATAL_ERROR "the installed libraries hold test-only code: ${test_only}")
    endif()
  endif()
endif()
if(NO_GTEST)
  list(APPEND configure -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
endif()
step("configure" ${CMAKE_COMMAND} ${configure})
step("build" ${CMAKE_COMMAND} --build "${WORK}/build")

file(COPY "${DATA}/plan.txt" DESTINATION "${WORK}/run")
step("running ${PROGRAM}" ${EMULATOR} "${WORK}/build/${PROGRAM}" plan.txt 2.5
     WORKING_DIRECTORY "${WORK}/run")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/run/plan.txt"
                "${DATA}/transform_plan.txt" RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "frame_transform wrote ${WORK}/run/plan.txt, not ${DATA}/transform_plan.txt")
endif()
