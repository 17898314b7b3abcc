# The README's pictures of a compiled translation: a sample as mfplay shows
# it, and what the compiled procedure of mf2src draws on the same screen,
# with its sizes scaled (the default) and as recorded:
#   cmake -DMFPLAY=... -DSCALED=... -DRECORDED=... -DPICTURE=X.GEM -DNAME=x -DOUT=... -P screenshots.cmake
# OUT gets compiled-NAME-picture.png, compiled-NAME-scaled.png and
# compiled-NAME-recorded.png. The programs run headless in the picture's
# folder, ended by one key.
foreach(var MFPLAY SCALED RECORDED PICTURE NAME OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
get_filename_component(folder "${PICTURE}" DIRECTORY)
execute_process(
  COMMAND "${MFPLAY}" -o "${OUT}/compiled-${NAME}-picture.png" "${PICTURE}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "mfplay -o compiled-${NAME}-picture.png failed (${status}): ${errors}")
endif()
set(keys "${OUT}/compiled-keys.script")
file(WRITE "${keys}" "key Esc\n")
foreach(form scaled recorded)
  string(TOUPPER ${form} program_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env GEM_DISPLAY=headless "GEM_SCRIPT=${keys}"
            "GEM_SNAPSHOT=${OUT}/compiled-${NAME}-${form}.png" "${${program_var}}"
    WORKING_DIRECTORY "${folder}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${form} program failed (${status}): ${errors}")
  endif()
endforeach()
file(REMOVE "${keys}")
