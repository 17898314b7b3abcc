# The README's picture of mfplay's two outputs, the toolkit's own example
# picture drawn as a PNG and as an SVG:
#   cmake -DPROGRAM=... -DPICTURE=examples/EASEL.GEM -DOUT=... -P screenshots.cmake
# OUT gets mfplay-easel.png and mfplay-easel.svg.
foreach(var PROGRAM PICTURE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
foreach(format png svg)
  execute_process(
    COMMAND "${PROGRAM}" -o "${OUT}/mfplay-easel.${format}" "${PICTURE}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "mfplay -o mfplay-easel.${format} failed (${status}): ${errors}")
  endif()
endforeach()
