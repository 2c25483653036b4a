# cmake --install: the C header and the shared library; the encoder and the
# validator, static, with their headers; sprtool when it is built; the
# exported targets (find_package(sprdll CONFIG): sprdll::sprdll,
# sprdll::encoder, sprdll::validate) and a pkg-config file for the C library.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(sprdll_encoder PROPERTIES EXPORT_NAME encoder)
set_target_properties(sprdll_validate PROPERTIES EXPORT_NAME validate)

# Every library a consumer may link; add a target here to ship it.
set(SPRDLL_INSTALLED_LIBRARIES sprdll sprdll_encoder sprdll_validate)
install(TARGETS ${SPRDLL_INSTALLED_LIBRARIES} EXPORT sprdllTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Every public header: sprdll.h, sprdll/*.h, sprdll/encoder/*.h and the
# validator's C header when there is one.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
if(TARGET sprtool)
  install(TARGETS sprtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(SPRDLL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/sprdll)
install(EXPORT sprdllTargets NAMESPACE sprdll:: DESTINATION ${SPRDLL_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/sprdllConfig.cmake.in
  ${CMAKE_BINARY_DIR}/sprdllConfig.cmake INSTALL_DESTINATION ${SPRDLL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/sprdllConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/sprdllConfig.cmake ${CMAKE_BINARY_DIR}/sprdllConfigVersion.cmake
  DESTINATION ${SPRDLL_CMAKE_DIR})

# Relocatable: the prefix is found from the file's own place.
file(RELATIVE_PATH SPRDLL_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" SPRDLL_PC_TO_PREFIX "${SPRDLL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/sprdll.pc.in ${CMAKE_BINARY_DIR}/sprdll.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sprdll.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The same names for a project that adds sprdll with add_subdirectory.
add_library(sprdll::sprdll ALIAS sprdll)
add_library(sprdll::encoder ALIAS sprdll_encoder)
add_library(sprdll::validate ALIAS sprdll_validate)
