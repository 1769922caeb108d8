# `cmake --install BUILD --prefix P` puts what a game needs to run under P:
# P/bin/quenmoor, and beside each other in P/lib/quenmoor the two libraries
# and the plug-in Pirrelt.so, which a script's "LIB Pirrelt.dll" finds there.
# Test plug-ins, benchmarks and the demo's build tool stay in the build.
# The scripts' face "ＭＳ ゴシック" is looked up through fontconfig, with
# IPAGothic (Debian's fonts-ipafont-gothic) as the stand-in.

set_target_properties(quenmoor PROPERTIES
  INSTALL_RPATH "$ORIGIN/${QUENMOOR_LIBRARY_FOLDER_FROM_PROGRAM}")
install(TARGETS quenmoor RUNTIME DESTINATION ${QUENMOOR_INSTALL_BIN_DIR})
install(TARGETS lorquin fennisk Pirrelt LIBRARY DESTINATION ${QUENMOOR_INSTALL_LIBRARY_DIR})

# `cpack -G DEB` in the build folder makes a Debian package of the same files.
set(CPACK_PACKAGE_NAME quenmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player for script-driven interactive 2-D scenes")
set(CPACK_PACKAGE_CONTACT "Quenmoor developers")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-image-2.0-0, libsquish0, libfreetype6, libfontconfig1, libx11-6, libgl1, libgl1-mesa-dri, fonts-ipafont-gothic")
include(CPack)
