# cmake -DBUILD_FOLDER=B -DWORK_FOLDER=W -P check_debian_package.cmake
# Makes the Debian package of build B in W (apart from the build's own
# packages), checks that it holds what a Debian user looks for, and runs
# lintian on it: any error fails, except the missing copyright file, which
# waits for the choice of a licence. Exits with 77 (skipped) when dpkg-deb or
# lintian is not installed.

find_program(DPKG_DEB dpkg-deb)
find_program(LINTIAN lintian)
if(NOT DPKG_DEB OR NOT LINTIAN)
  message("skipped: the check needs dpkg-deb and lintian")
  cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE ${WORK_FOLDER})
file(MAKE_DIRECTORY ${WORK_FOLDER})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_FOLDER}/CPackConfig.cmake -B ${WORK_FOLDER}
  RESULT_VARIABLE failed OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output)
file(GLOB packages ${WORK_FOLDER}/*.deb)
list(LENGTH packages package_count)
if(failed OR NOT package_count EQUAL 1)
  message(FATAL_ERROR "cpack made no package:\n${cpack_output}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg-deb cannot list ${packages}")
endif()
set(missing "")
foreach(expected
    ./usr/bin/quenmoor
    ./usr/lib/quenmoor/Pirrelt.so
    ./usr/lib/quenmoor/libfennisk.so
    ./usr/lib/quenmoor/liblorquin.so
    ./usr/share/man/man1/quenmoor.1.gz
    ./usr/share/doc/quenmoor/changelog.Debian.gz
    ./usr/share/doc/quenmoor/README.md
    ./usr/share/doc/quenmoor/WRITING_GAMES.md
    ./usr/share/doc/quenmoor/examples/hello/scr/main.txt
    ./usr/share/doc/quenmoor/examples/text/scr/main.txt)
  string(FIND "${contents}" " ${expected}\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${expected})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks ${missing}:\n${contents}")
endif()

execute_process(COMMAND ${LINTIAN} --no-cfg ${packages} OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
string(REGEX MATCHALL "E: [^\n]*" errors "${findings}")
list(FILTER errors EXCLUDE REGEX "^E: quenmoor: no-copyright-file$")
if(errors)
  string(REPLACE ";" "\n" errors "${errors}")
  message(FATAL_ERROR "lintian finds errors:\n${errors}\n\nall it said:\n${findings}")
endif()
message("the package holds its files, and lintian finds no error but the missing copyright file:\n${findings}")
