# Runs PROGRAM with INPUT as its standard input and compares its standard output with the file
# EXPECTED, or with the output of the program REFERENCE on the same input. CR LF counts as LF.
# EMULATOR, if set, runs the programs; MEMORY_LIMIT_KB, if set, limits PROGRAM's address space.

function(run_program program output_file)
  set(command ${EMULATOR} ${program})
  if(MEMORY_LIMIT_KB)
    set(command sh -c "ulimit -v ${MEMORY_LIMIT_KB} && exec \"$0\"" ${program})
  endif()
  execute_process(
    COMMAND ${command}
    INPUT_FILE ${INPUT}
    OUTPUT_FILE ${output_file}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} exited with ${status}")
  endif()
endfunction()

function(read_text file variable)
  file(READ ${file} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

run_program(${PROGRAM} ${ACTUAL})
if(REFERENCE)
  set(EXPECTED ${ACTUAL}.expected)
  set(MEMORY_LIMIT_KB "")
  run_program(${REFERENCE} ${EXPECTED})
endif()
read_text(${ACTUAL} actual)
read_text(${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "The output in ${ACTUAL} differs from ${EXPECTED}")
endif()
