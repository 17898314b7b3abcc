# gemkit_described_metafile(NAME.txt OUTPUT_VAR): a metafile that mkmeta makes
# at build time from the text description NAME.txt in the current source
# folder, as NAME.GEM in the current binary folder; OUTPUT_VAR is set to its
# path (for DRAWINGS, or a test that reads it).
function(gemkit_described_metafile description output_var)
  get_filename_component(name ${description} NAME_WE)
  set(description ${CMAKE_CURRENT_SOURCE_DIR}/${description})
  set(metafile ${CMAKE_CURRENT_BINARY_DIR}/${name}.GEM)
  add_custom_command(OUTPUT ${metafile}
    COMMAND mkmeta ${description} ${metafile}
    DEPENDS mkmeta ${description}
    COMMENT "mkmeta ${name}.GEM"
    VERBATIM)
  set(${output_var} ${metafile} PARENT_SCOPE)
endfunction()
