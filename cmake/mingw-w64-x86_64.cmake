# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# Every program is linked statically so that it runs without extra DLLs, and
# ctest runs the results under Wine. The library installs this file beside
# its package files, so that programs built on it use the same settings.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../tests/wine-run.sh")
  # In the jwkeys tree.
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/wine-run.sh")
elseif(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
# Installed with the library (lib/cmake/jwkeys/), it finds that library:
# packages are otherwise looked for only under the MinGW root.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/jwkeysConfig.cmake" AND NOT DEFINED jwkeys_DIR)
  set(jwkeys_DIR "${CMAKE_CURRENT_LIST_DIR}")
endif()
