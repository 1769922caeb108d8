# `cmake --install BUILD --prefix P` puts what a game needs to run under P:
# P/bin/quenmoor, and beside each other in P/lib/quenmoor the two libraries
# and the plug-in Pirrelt.so, which a script's "LIB Pirrelt.dll" finds there;
# the manual page quenmoor(1), and in P/share/doc/quenmoor the README, the
# author's guide and its example games.
# Test plug-ins, benchmarks and the demo's build tool stay in the build.
# The scripts' face "ＭＳ ゴシック" is looked up through fontconfig, with
# IPAGothic (Debian's fonts-ipafont-gothic) as the stand-in.

set_target_properties(quenmoor PROPERTIES
  INSTALL_RPATH "$ORIGIN/${QUENMOOR_LIBRARY_FOLDER_FROM_PROGRAM}")
install(TARGETS quenmoor RUNTIME DESTINATION ${QUENMOOR_INSTALL_BIN_DIR})
install(TARGETS lorquin fennisk Pirrelt LIBRARY DESTINATION ${QUENMOOR_INSTALL_LIBRARY_DIR})

set(QUENMOOR_INSTALL_DOC_DIR share/doc/quenmoor)
set(QUENMOOR_PACKAGE_MAINTAINER "Quenmoor developers <quenmoor@example.org>" CACHE STRING
  "Name and address of the Debian package's maintainer")
# Debian's revision of the package: the upstream version, then -1.
set(QUENMOOR_PACKAGE_RELEASE 1)
set(QUENMOOR_PACKAGE_VERSION ${PROJECT_VERSION}-${QUENMOOR_PACKAGE_RELEASE})

# Debian keeps manual pages and changelogs compressed, without a file name or
# time stamp in the gzip header (gzip -n), so that the package is reproducible.
find_program(QUENMOOR_GZIP gzip REQUIRED)
function(quenmoor_gzip_file SOURCE OUTPUT)
  execute_process(COMMAND ${QUENMOOR_GZIP} -9nc ${SOURCE} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${SOURCE}")
  endif()
endfunction()
set(QUENMOOR_PACKAGING_FOLDER ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/docs/quenmoor.1.in ${QUENMOOR_PACKAGING_FOLDER}/quenmoor.1 @ONLY)
quenmoor_gzip_file(${QUENMOOR_PACKAGING_FOLDER}/quenmoor.1 ${QUENMOOR_PACKAGING_FOLDER}/quenmoor.1.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
  ${QUENMOOR_PACKAGING_FOLDER}/changelog.Debian @ONLY)
quenmoor_gzip_file(${QUENMOOR_PACKAGING_FOLDER}/changelog.Debian
  ${QUENMOOR_PACKAGING_FOLDER}/changelog.Debian.gz)

install(FILES ${QUENMOOR_PACKAGING_FOLDER}/quenmoor.1.gz DESTINATION share/man/man1)
install(FILES README.md docs/WRITING_GAMES.md ${QUENMOOR_PACKAGING_FOLDER}/changelog.Debian.gz
  DESTINATION ${QUENMOOR_INSTALL_DOC_DIR})
install(DIRECTORY docs/examples DESTINATION ${QUENMOOR_INSTALL_DOC_DIR})

# `cpack -G DEB` in the build folder makes a Debian package of the same files.
set(CPACK_PACKAGE_NAME quenmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUENMOOR_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for script-driven interactive 2-D scenes")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quenmoor plays games written as plain-text scripts (Shift-JIS): a script
creates screen objects - textured and animated pictures, rectangles,
buttons, picture patterns, text windows with letter-by-letter text and a
click-to-continue mark, number displays, key bindings - and drives them
with variables, conditions and jumps. The player opens one 640 x 480
window, runs the script at 60 frames a second and draws every object.

Games are folders of scripts, pictures and pack archives. The package
holds the player, the plug-in with the object kinds, a manual page, and
the author's guide with small example games.")
set(CPACK_PACKAGE_CONTACT "${QUENMOOR_PACKAGE_MAINTAINER}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A player of games, not a game: the games are folders of their own.
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-image-2.0-0, libsquish0, libfreetype6, libfontconfig1, libx11-6, libgl1, libgl1-mesa-dri, fonts-ipafont-gothic")
include(CPack)

# The package holds its manual page, documents and examples, and lintian
# finds no error in it. It runs cpack and lintian (a minute or so): select it
# with `ctest -L package`, leave it out with `ctest -LE package`.
if(QUENMOOR_TESTS)
  add_test(NAME debian_package
    COMMAND ${CMAKE_COMMAND} -DBUILD_FOLDER=${CMAKE_BINARY_DIR}
      -DWORK_FOLDER=${CMAKE_BINARY_DIR}/debian-package-check
      -P ${PROJECT_SOURCE_DIR}/packaging/check_debian_package.cmake)
  # Alone: cpack installs from this build folder as the install test does, and
  # both write the build's install manifest.
  set_tests_properties(debian_package PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()
