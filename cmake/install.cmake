# Installs the library as a CMake package: find_package(jwkeys) gives the
# targets jwkeys::jwwgaibu and jwkeys::base. Public headers go under
# include/jwkeys/ in their subsystem folders, so that sources and programs
# include them alike as "jwwgaibu/jwwgaibu.h".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(JWKEYS_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/jwkeys)
install(TARGETS jwkeys_base jwkeys_jwwgaibu
  EXPORT jwkeysTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/jwkeys COMPONENT sdk
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/jwkeys)
install(EXPORT jwkeysTargets NAMESPACE jwkeys:: DESTINATION ${JWKEYS_CONFIG_DIR} COMPONENT sdk)

# The package configuration finds what the libraries link: ICU on POSIX.
if(WIN32)
  set(JWKEYS_NEEDS_ICU OFF)
else()
  set(JWKEYS_NEEDS_ICU ON)
endif()
configure_package_config_file(cmake/jwkeysConfig.cmake.in
  ${PROJECT_BINARY_DIR}/jwkeysConfig.cmake INSTALL_DESTINATION ${JWKEYS_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/jwkeysConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/jwkeysConfig.cmake
              ${PROJECT_BINARY_DIR}/jwkeysConfigVersion.cmake
  DESTINATION ${JWKEYS_CONFIG_DIR} COMPONENT sdk)

# The toolchain of the Windows build, for programs built against this one:
# -DCMAKE_TOOLCHAIN_FILE=<prefix>/lib/cmake/jwkeys/mingw-w64-x86_64.cmake.
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
          DESTINATION ${JWKEYS_CONFIG_DIR} COMPONENT sdk)
endif()
