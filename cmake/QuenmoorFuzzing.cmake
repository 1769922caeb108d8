# libFuzzer targets (QUENMOOR_FUZZ=ON, clang). A target fuzz_X finds its seed
# corpus in fuzz/corpus/X of its subsystem, where .ci/run looks for it.

# quenmoor_add_fuzzer(NAME <target> SOURCES ... LIBRARIES ... [INCLUDES ...])
function(quenmoor_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;INCLUDES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${ARG_INCLUDES})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
endfunction()

# quenmoor_add_fuzzers(LIBRARIES ... [INCLUDES ...]): one target for every
# fuzz/*.cpp of the calling subsystem, named after its file.
function(quenmoor_add_fuzzers)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;INCLUDES" ${ARGN})
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(fuzz_source ${fuzz_sources})
    get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
    quenmoor_add_fuzzer(NAME ${fuzz_name} SOURCES ${fuzz_source} LIBRARIES ${ARG_LIBRARIES} INCLUDES ${ARG_INCLUDES})
  endforeach()
endfunction()

# The code under test is instrumented too, or the fuzzer sees no coverage
# inside it and the sanitizers miss its memory errors. Called once the whole
# tree is read, so that every library exists.
function(quenmoor_instrument_for_fuzzing)
  foreach(library ${ARGN})
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      target_link_options(${library} PRIVATE -fsanitize=address,undefined)
    endif()
  endforeach()
endfunction()
