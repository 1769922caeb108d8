# Fails when a script of scr/ and its UTF-8 copy in scr-utf8/ differ, or when
# either lacks the other. Run with -DDEMO=<the demo folder>.
file(GLOB scripts RELATIVE ${DEMO}/scr ${DEMO}/scr/*.txt)
file(GLOB copies RELATIVE ${DEMO}/scr-utf8 ${DEMO}/scr-utf8/*.txt)
if(NOT scripts STREQUAL copies)
  message(FATAL_ERROR "scr/ holds ${scripts}, scr-utf8/ holds ${copies}; regenerate the copies with:\n"
    "  for f in demo/scr/*.txt; do iconv -f CP932 -t UTF-8 \"$f\" > demo/scr-utf8/$(basename \"$f\"); done")
endif()
foreach(script IN LISTS scripts)
  execute_process(COMMAND iconv -f CP932 -t UTF-8 ${DEMO}/scr/${script}
    OUTPUT_VARIABLE converted RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scr/${script} is not valid Shift-JIS")
  endif()
  file(READ ${DEMO}/scr-utf8/${script} copy)
  if(NOT converted STREQUAL copy)
    message(FATAL_ERROR "scr-utf8/${script} differs from scr/${script}; regenerate it with:\n"
      "  iconv -f CP932 -t UTF-8 demo/scr/${script} > demo/scr-utf8/${script}")
  endif()
endforeach()
