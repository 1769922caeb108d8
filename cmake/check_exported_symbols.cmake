# Fails when a shared library's dynamic symbol table lacks a name that other
# modules link against, or offers one that belongs to its inside. Run with
# -DNM=<nm> -DLIBRARY=<file> -DEXPORTED=<names> -DHIDDEN=<names>; names are
# demangled and written without their parameter lists ("Fennisk::Request",
# "typeinfo for Fennisk::RenderDevice"), several of them separated by '|'.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
endif()

# One name a line, without address, kind and parameters.
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* [A-Za-z] ([^(]*)")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()

string(REPLACE "|" ";" exported "${EXPORTED}")
string(REPLACE "|" ";" hidden "${HIDDEN}")
set(faults "")
foreach(name IN LISTS exported)
  if(NOT name IN_LIST names)
    string(APPEND faults "\n  not exported: ${name}")
  endif()
endforeach()
foreach(name IN LISTS hidden)
  if(name IN_LIST names)
    string(APPEND faults "\n  exported, but private to the library: ${name}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${LIBRARY}:${faults}")
endif()
