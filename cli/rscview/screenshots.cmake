# The README's pictures of rscview, drawn from the example resource file
# (examples/ALBUM.rsd compiled by rscc): its menu bar with the View
# drop-down open, and its two dialogs in the later desktop's look:
#   cmake -DPROGRAM=... -DRESOURCE=ALBUM.RSC -DOUT=... -P screenshots.cmake
foreach(var PROGRAM RESOURCE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "screenshots.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT}")
# Each shot: the picture's name, then rscview's options, separated by spaces.
set(shots
  "rscview-album-menu.png --tree 0 --menu 2"
  "rscview-album-preferences.png --tree 1"
  "rscview-album-open.png --tree 2")
foreach(shot ${shots})
  separate_arguments(parts UNIX_COMMAND "${shot}")
  list(POP_FRONT parts picture)
  file(REMOVE "${OUT}/${picture}")
  execute_process(
    COMMAND "${PROGRAM}" ${parts} -o "${OUT}/${picture}" "${RESOURCE}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT EXISTS "${OUT}/${picture}")
    message(FATAL_ERROR "rscview ${parts} -o ${picture} failed (${status}): ${errors}")
  endif()
endforeach()
