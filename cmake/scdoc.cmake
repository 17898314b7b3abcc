# cmake -DSCDOC=... -DINPUT=page.scd -DOUTPUT=page.N -P scdoc.cmake
# scdoc reads standard input and writes standard output only.
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "scdoc failed on ${INPUT}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
