# gemkit_sample_metafiles(VAR [ID_VAR]): VAR is every metafile among the
# shared samples (GEMKIT_SAMPLES_DIR/metafiles), sorted, whatever its name:
# a file is one when it starts with the metafile mark -1 (FF FF in either
# byte order). ID_VAR, when given, holds for each a name that a target may
# carry (every character but letters and digits made _), in the same order.
# A sample added to the folder is taken at the next configure.
function(gemkit_sample_metafiles var)
  file(GLOB candidates CONFIGURE_DEPENDS "${GEMKIT_SAMPLES_DIR}/metafiles/*")
  list(SORT candidates)
  set(found)
  set(ids)
  foreach(file ${candidates})
    if(IS_DIRECTORY ${file})
      continue()
    endif()
    file(READ ${file} mark LIMIT 2 HEX)
    if(NOT mark STREQUAL "ffff")
      continue()
    endif()
    get_filename_component(stem ${file} NAME_WE)
    string(MAKE_C_IDENTIFIER "${stem}" id)
    list(APPEND found ${file})
    list(APPEND ids ${id})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
  if(ARGC GREATER 1)
    set(${ARGV1} ${ids} PARENT_SCOPE)
  endif()
endfunction()
