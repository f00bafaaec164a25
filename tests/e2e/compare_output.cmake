# Runs PROGRAM with INPUT as its standard input and compares its standard output, with CR LF
# read as LF, with the file EXPECTED. EMULATOR, if set, runs the program; MEMORY_LIMIT_KB,
# if set, limits its address space.
set(command ${EMULATOR} ${PROGRAM})
if(MEMORY_LIMIT_KB)
  set(command sh -c "ulimit -v ${MEMORY_LIMIT_KB} && exec \"$0\"" ${PROGRAM})
endif()
execute_process(
  COMMAND ${command}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
string(REPLACE "\r\n" "\n" actual "${actual}")
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "The output differs from ${EXPECTED}; it is in ${ACTUAL}")
endif()
