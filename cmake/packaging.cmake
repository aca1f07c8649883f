# The release: one version for the programs, and the ZIP package for Jw_cad
# users (cmake --build --preset windows --target package).

# The project version, for the resources and for "jwc --version".
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/version/jwkeys_version.h @ONLY)
foreach(program jwkeys jwc)
  if(TARGET ${program})
    target_include_directories(${program} PRIVATE ${PROJECT_BINARY_DIR}/version)
  endif()
endforeach()

if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(jwkeys_platform win64)
else()
  set(jwkeys_platform win32)
endif()
if(JWKEYS_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/package ${PROJECT_BINARY_DIR}/tests/package)
endif()
if(NOT WIN32)
  return()
endif()

# The users' pages of cmake/guide_pages.txt as the zip holds them: Notepad
# texts (CR LF, UTF-8 with a byte-order mark so that Notepad does not guess
# the code page), the Japanese pages also as web pages rendered by
# Python-Markdown (Debian: python3-markdown), their links pointed at the names
# in the zip. Made at build time, so an edited page is picked up.
set(jwkeys_package_texts ${PROJECT_BINARY_DIR}/package-texts)
set(JWKEYS_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's Python 3 (with python3-pefile)")
execute_process(COMMAND ${JWKEYS_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown
                OUTPUT_QUIET ERROR_QUIET)
if(no_markdown)
  message(FATAL_ERROR "${JWKEYS_PYTHON} cannot import markdown (Debian: python3-markdown)")
endif()
set(jwkeys_pages_list ${CMAKE_CURRENT_LIST_DIR}/guide_pages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${jwkeys_pages_list})
execute_process(COMMAND ${JWKEYS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/guide_pages.py files
                        ${jwkeys_pages_list}
                OUTPUT_VARIABLE jwkeys_page_files OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${JWKEYS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/guide_pages.py sources
                        ${jwkeys_pages_list}
                OUTPUT_VARIABLE jwkeys_page_sources OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" jwkeys_page_files "${jwkeys_page_files}")
string(REPLACE "\n" ";" jwkeys_page_sources "${jwkeys_page_sources}")
list(TRANSFORM jwkeys_page_sources PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM jwkeys_page_files PREPEND ${jwkeys_package_texts}/ OUTPUT_VARIABLE jwkeys_texts_made)
add_custom_command(OUTPUT ${jwkeys_texts_made}
  COMMAND ${JWKEYS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/guide_pages.py render ${jwkeys_pages_list}
          ${PROJECT_SOURCE_DIR} ${jwkeys_package_texts}
  DEPENDS ${jwkeys_pages_list} ${jwkeys_page_sources} ${CMAKE_CURRENT_LIST_DIR}/guide_pages.py
  VERBATIM)
add_custom_target(jwkeys_package_texts ALL DEPENDS ${jwkeys_texts_made})

# The package holds this component only: install rules for developers (the
# library, its headers) stay out of the users' download. In turn the
# download stays out of a plain "cmake --install", which installs the SDK.
set(jwkeys_component user_download)
install(TARGETS jwkeys jwc RUNTIME DESTINATION . COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
# The Python package as python\jwkeys\ (its modules and jwkeys.dll), and its
# wheel beside it for pip.
install(FILES ${JWKEYS_PYTHON_SOURCES} DESTINATION python/jwkeys COMPONENT ${jwkeys_component}
        EXCLUDE_FROM_ALL)
install(TARGETS jwkeys_capi RUNTIME DESTINATION python/jwkeys COMPONENT ${jwkeys_component}
        EXCLUDE_FROM_ALL ARCHIVE DESTINATION lib COMPONENT capi_import_library EXCLUDE_FROM_ALL)
install(FILES ${JWKEYS_WHEEL} DESTINATION python COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
# Each page into its folder of the zip.
foreach(file IN LISTS jwkeys_page_files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder)
    set(folder .)
  endif()
  install(FILES ${jwkeys_package_texts}/${file} DESTINATION ${folder}
          COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
endforeach()
file(GLOB jwkeys_samples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/samples/*.bat)
install(FILES ${jwkeys_samples} DESTINATION samples COMPONENT ${jwkeys_component}
        EXCLUDE_FROM_ALL)
# An exchange file to try "jwc info samples\sample_drawing.txt" on: a small plan
# as Jw_cad writes it (Shift_JIS, CR LF), the one jwc's own tests read.
install(FILES ${PROJECT_SOURCE_DIR}/tools/jwc/testdata/plan.txt DESTINATION samples
        RENAME sample_drawing.txt COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
# The transformation "DXF を取り込む" (Python): at the top, where its BAT finds
# the zip's python folder as %~dp0python.
install(FILES ${PROJECT_SOURCE_DIR}/examples/python/dxf_import.bat
              ${PROJECT_SOURCE_DIR}/examples/python/dxf_import.py
        DESTINATION . COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME jwkeys)
set(CPACK_PACKAGE_VENDOR "the jwkeys authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME jwkeys-${PROJECT_VERSION}-${jwkeys_platform})
# The files sit at the top of the archive: unpacked, they go straight beside
# the BAT files.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};jwkeys;${jwkeys_component};/")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
include(CPack)
