# Test helpers shared by every subsystem: one GoogleTest executable per
# deliverable, each test labelled with the folder it belongs to so that
# `ctest -L script_engine` runs one subsystem.
if(QUENMOOR_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# quenmoor_add_test(NAME <target> LABEL <folder> SOURCES ... LIBRARIES ...)
function(quenmoor_add_test)
  cmake_parse_arguments(ARG "" "NAME;LABEL" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT QUENMOOR_TESTS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${ARG_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
