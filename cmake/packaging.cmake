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

# Texts for Notepad: CR LF, and UTF-8 with a byte-order mark so that it does
# not guess the code page. Made at build time, so an edited guide is picked up.
set(jwkeys_package_texts ${PROJECT_BINARY_DIR}/package-texts)
set(jwkeys_text_pairs
  "README.ja.md|README-ja.txt"
  "README.md|README-en.txt"
  "LICENSE|LICENSE.txt")
set(jwkeys_texts_made "")
foreach(pair IN LISTS jwkeys_text_pairs)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${jwkeys_package_texts}/${to}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${from}
            -DOUT=${jwkeys_package_texts}/${to} -P ${CMAKE_CURRENT_LIST_DIR}/notepad_text.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${from} ${CMAKE_CURRENT_LIST_DIR}/notepad_text.cmake
    VERBATIM)
  list(APPEND jwkeys_texts_made ${jwkeys_package_texts}/${to})
endforeach()
# The Japanese guide as a web page as well, rendered by Python-Markdown
# (Debian: python3-markdown): a browser shows its tables and examples, which
# README-ja.txt leaves as Markdown source.
set(JWKEYS_PYTHON /usr/bin/python3 CACHE FILEPATH "Debian's Python 3 (with python3-pefile)")
execute_process(COMMAND ${JWKEYS_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown
                OUTPUT_QUIET ERROR_QUIET)
if(no_markdown)
  message(FATAL_ERROR "${JWKEYS_PYTHON} cannot import markdown (Debian: python3-markdown)")
endif()
add_custom_command(OUTPUT ${jwkeys_package_texts}/README-ja.html
  COMMAND ${JWKEYS_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/guide_html.py
          ${PROJECT_SOURCE_DIR}/README.ja.md ${jwkeys_package_texts}/README-ja.html
  DEPENDS ${PROJECT_SOURCE_DIR}/README.ja.md ${CMAKE_CURRENT_LIST_DIR}/guide_html.py
  VERBATIM)
list(APPEND jwkeys_texts_made ${jwkeys_package_texts}/README-ja.html)
add_custom_target(jwkeys_package_texts ALL DEPENDS ${jwkeys_texts_made})

# The package holds this component only: install rules for developers (the
# library, its headers) stay out of the users' download. In turn the
# download stays out of a plain "cmake --install", which installs the SDK.
set(jwkeys_component user_download)
install(TARGETS jwkeys jwc RUNTIME DESTINATION . COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
install(FILES ${jwkeys_texts_made} DESTINATION . COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)
file(GLOB jwkeys_samples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/samples/*.bat)
install(FILES ${jwkeys_samples} DESTINATION samples COMPONENT ${jwkeys_component}
        EXCLUDE_FROM_ALL)
# An exchange file to try "jwc info samples\JWC_TEMP.TXT" on: a small plan
# as Jw_cad writes it (Shift_JIS, CR LF), the one jwc's own tests read.
install(FILES ${PROJECT_SOURCE_DIR}/tools/jwc/testdata/plan.txt DESTINATION samples
        RENAME JWC_TEMP.TXT COMPONENT ${jwkeys_component} EXCLUDE_FROM_ALL)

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
