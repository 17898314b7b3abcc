# The README's picture of mfplay's two outputs, one sample drawn as a PNG
# and as an SVG:
#   cmake -DPROGRAM=... -DSAMPLES=... -DOUT=... -P screenshots.cmake
# OUT gets mfplay-demo.png and mfplay-demo.svg.
foreach(var PROGRAM SAMPLES OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
foreach(format png svg)
  execute_process(
    COMMAND "${PROGRAM}" -o "${OUT}/mfplay-demo.${format}" "${SAMPLES}/metafiles/DEMO.GEM"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "mfplay -o mfplay-demo.${format} failed (${status}): ${errors}")
  endif()
endforeach()
