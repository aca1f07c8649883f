# jwkeys.exe: the Windows program. A GUI-subsystem program with a wide
# wWinMain, linked statically so that it needs no DLL beyond the system's.
enable_language(RC)
add_executable(jwkeys WIN32 main_win32.cpp form_win32.cpp jwkeys.rc)
# windres reports no dependencies; these are the files jwkeys.rc reads.
set_source_files_properties(jwkeys.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/jwkeys.ico;${CMAKE_CURRENT_SOURCE_DIR}/version.rc;${CMAKE_CURRENT_SOURCE_DIR}/jwkeys.manifest;${PROJECT_BINARY_DIR}/version/jwkeys_version.h")
target_compile_options(jwkeys PRIVATE -municode)
target_link_options(jwkeys PRIVATE -municode)
target_link_libraries(jwkeys PRIVATE jwkeys_app user32 gdi32)
set_target_properties(jwkeys PROPERTIES OUTPUT_NAME jwkeys SUFFIX .exe)
# Stripped: the program is copied beside every BAT that uses it.
target_link_options(jwkeys PRIVATE $<$<CONFIG:Release>:-s>)
