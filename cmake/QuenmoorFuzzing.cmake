# libFuzzer targets (QUENMOOR_FUZZ=ON, clang). A target fuzz_X starts from the
# seed corpus in fuzz/corpus/X of its subsystem; a target without seeds is a
# configuration error, since it would only ever fuzz from nothing. The target
# `fuzzers` builds them all, and <build>/fuzzers.txt lists each program with
# its corpus, one "PROGRAM<tab>CORPUS" a line, for .ci/run to run every one.

# quenmoor_add_fuzzer(NAME fuzz_<X> SOURCES ... LIBRARIES ... [INCLUDES ...])
function(quenmoor_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;INCLUDES" ${ARGN})
  string(REGEX REPLACE "^fuzz_" "" corpus_name ${ARG_NAME})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${corpus_name})
  file(GLOB seeds ${corpus}/*)
  if(NOT seeds)
    message(FATAL_ERROR "Fuzz target ${ARG_NAME} has no seed corpus: put at least one input in ${corpus}")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${ARG_INCLUDES})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY QUENMOOR_FUZZERS ${ARG_NAME})
  set_property(GLOBAL APPEND PROPERTY QUENMOOR_FUZZER_LINES "$<TARGET_FILE:${ARG_NAME}>\t${corpus}")
endfunction()

# Called once the whole tree is read: the target `fuzzers` and fuzzers.txt.
function(quenmoor_list_fuzzers)
  get_property(fuzzers GLOBAL PROPERTY QUENMOOR_FUZZERS)
  get_property(lines GLOBAL PROPERTY QUENMOOR_FUZZER_LINES)
  add_custom_target(fuzzers)
  add_dependencies(fuzzers ${fuzzers})
  list(JOIN lines "\n" listing)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${listing}\n")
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
