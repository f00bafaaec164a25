# Runs PROGRAM with INPUT as its standard input and compares its standard output with the file
# EXPECTED, or with the output of the program REFERENCE on the same input. Every line must end
# in LF, or with WINDOWS set in CR LF, compared as LF. EMULATOR, if set, runs the programs;
# MEMORY_LIMIT_KB, if set, limits PROGRAM's address space.

set(line_end LF)
if(WINDOWS)
  set(line_end "CR LF")
endif()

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

# Reads what a program wrote, checking its line ends: CR LF with WINDOWS set, LF otherwise.
function(read_output file variable)
  # file(READ) gives CR LF as LF, so the file's size tells which line ends it had.
  file(READ ${file} text)
  file(SIZE ${file} size)
  string(LENGTH "${text}" length)
  string(REPLACE "\n" "" joined "${text}")
  string(LENGTH "${joined}" joined_length)
  string(FIND "${text}" "\r" stray)
  set(expected_size ${length})
  if(WINDOWS)
    math(EXPR expected_size "2 * ${length} - ${joined_length}")
  endif()
  if(NOT size EQUAL expected_size OR NOT stray EQUAL -1)
    message(FATAL_ERROR "${file} has line ends other than ${line_end}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

run_program(${PROGRAM} ${ACTUAL})
read_output(${ACTUAL} actual)
if(REFERENCE)
  set(MEMORY_LIMIT_KB "")
  run_program(${REFERENCE} ${ACTUAL}.expected)
  read_output(${ACTUAL}.expected expected)
else()
  file(READ ${EXPECTED} expected)
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "The output in ${ACTUAL} differs from ${EXPECTED}")
endif()
