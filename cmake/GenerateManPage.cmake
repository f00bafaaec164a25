# Makes the manual page OUTPUT from the --help and --version of PROGRAM, with help2man (HELP2MAN)
# and the include file INCLUDE for the sections --help does not have. Run with cmake -P.
#
# help2man dates the page "Month Year", which mandoc cannot read: the page gets the ISO date
# (SOURCE_DATE_EPOCH, when set, fixes it for a reproducible build).
get_filename_component(directory ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${INCLUDE} --output=${OUTPUT}.tmp
          ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man could not make ${OUTPUT} from ${PROGRAM} --help")
endif()

file(READ ${OUTPUT}.tmp page)
string(TIMESTAMP date "%Y-%m-%d" UTC)
string(REGEX REPLACE "\n(\\.TH [^ ]+ \"[^\"]*\") \"[^\"]*\"" "\n\\1 \"${date}\"" page "${page}")
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${OUTPUT}.tmp)
