# The README's pictures of pagefix, made by a scripted headless run:
#   cmake -DPROGRAM=... -DPICTURES=A.GEM|B.GEM -DWORK=... -DOUT=... -P screenshots.cmake
# WORK becomes drive C (KRELOD with copies of the project's own pictures:
# the example and drawdemo's, PICTURES separated by |); OUT
# gets pagefix-selector.png (a file picked in the item selector) and
# pagefix-alert.png (the alert that follows).
foreach(var PROGRAM PICTURES WORK OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/C/KRELOD" "${OUT}")
string(REPLACE "|" ";" pictures "${PICTURES}")
foreach(picture ${pictures})
  file(COPY "${picture}" DESTINATION "${WORK}/C/KRELOD"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endforeach()

# The second entry of the list (object 10) is PALETTE.GEM; the wait lets
# the selector see that no second click follows. Return is OK.
file(WRITE "${WORK}/screenshots.script"
  "object 10\n"
  "wait 500\n"
  "snap \"${OUT}/pagefix-selector.png\"\n"
  "key Return\n"
  "snap \"${OUT}/pagefix-alert.png\"\n"
  "alert 1\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    "GEMKIT_DRIVE_C=${WORK}/C" GEM_DISPLAY=headless GEM_SCREEN=640x400
    "GEM_SCRIPT=${WORK}/screenshots.script" "GEM_TRACE=${WORK}/trace"
    "${PROGRAM}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status)
file(READ "${WORK}/trace" trace)
if(NOT status EQUAL 0 OR NOT trace MATCHES "PALETTE.GEM has\\|been cleaned")
  message(FATAL_ERROR "pagefix ended with ${status}; it showed:\n${trace}")
endif()
foreach(picture pagefix-selector.png pagefix-alert.png)
  if(NOT EXISTS "${OUT}/${picture}")
    message(FATAL_ERROR "${OUT}/${picture} was not written")
  endif()
endforeach()
