# The README's screenshots of drawdemo, from a scripted headless run:
#   cmake -DPROGRAM=drawdemo -DPROCEDURE=drawings/PALETTE.c -DOUT_DIR=dir -P screenshots.cmake
# writes OUT_DIR/drawdemo-alert.png, the alert that announces the first
# ellipse (the sun) over the canvas painted so far, and OUT_DIR/drawdemo.png,
# the finished picture. Return answers an alert (its default button) and,
# after the last one, is the key that ends the program; the alerts before
# the sun's are counted in the procedure: every alert but those of the
# metafile-only blocks (v_write_meta), which do not run on the screen.
file(READ ${PROCEDURE} text)
string(FIND "${text}" "[1][v_ellipse]" sun)
if(sun LESS 0)
  message(FATAL_ERROR "${PROCEDURE} draws no ellipse")
endif()
string(SUBSTRING "${text}" 0 ${sun} before)
string(REGEX MATCHALL "\\[1\\]\\[[a-z_]+\\]" alerts "${before}")
string(REGEX MATCHALL "\\[1\\]\\[v_write_meta\\]" metafile_only "${before}")
list(LENGTH alerts all)
list(LENGTH metafile_only skipped)
math(EXPR answered "${all} - ${skipped}")

set(script "# Made by screenshots.cmake.\n")
foreach(k RANGE 1 ${answered})
  string(APPEND script "key Return\n")
endforeach()
string(APPEND script "snap ${OUT_DIR}/drawdemo-alert.png\n")
string(REGEX MATCHALL "\\[1\\]\\[[a-z_]+\\]" every "${text}")
list(LENGTH every left)  # more than the alerts left, and the final key
foreach(k RANGE 0 ${left})
  string(APPEND script "key Return\n")
endforeach()
file(MAKE_DIRECTORY ${OUT_DIR})
file(WRITE ${OUT_DIR}/screenshots.script "${script}")
file(REMOVE ${OUT_DIR}/drawdemo.png ${OUT_DIR}/drawdemo-alert.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env GEM_DISPLAY=headless GEM_SCREEN=640x480
          GEM_SCRIPT=${OUT_DIR}/screenshots.script GEM_SNAPSHOT=${OUT_DIR}/drawdemo.png
          ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUT_DIR}/drawdemo.png OR NOT EXISTS ${OUT_DIR}/drawdemo-alert.png)
  message(FATAL_ERROR "drawdemo's screenshots were not made (status ${status})")
endif()
