// The C procedure's frame as the translation writes it, for the tests that
// hold an output to it: the head (the declaration, the arrays and the
// placing on the area) and the fitting part of the head, which the whole-area
// frame leaves out. Written out by hand, so that a change of the frame shows.
#pragma once
#include <string>

namespace gemkit_test {

// Fits the area to a picture of `width` x `height` and centres it.
inline std::string c_frame_fitting(int width, int height) {
  return "    x_saspect (" + std::to_string(width) + ", " + std::to_string(height) +
         ", &area -> g_w, &area -> g_h, out);\r\n\r\n"
         "    if (area -> g_w != old_width)\r\n"
         "      area -> g_x += (old_width - area -> g_w) / 2;\r\n\r\n"
         "    if (area -> g_h != old_height)\r\n"
         "      area -> g_y += (old_height - area -> g_h) / 2;\r\n\r\n";
}

// The head of procedure `name` for a picture from (min_x, min_y), `width` x
// `height` in size; `fitted` false gives the whole-area head.
inline std::string c_frame_head(const std::string& name, int min_x, int min_y, int width, int height,
                                bool fitted = true) {
  return "#ifndef WORD\r\n#include <easel.h>\r\n#endif\r\n\r\n"
         "\r\n\r\nvoid " + name + " (vdi_handle, area, is_metafile, out)\r\n"
         "WORD    vdi_handle;   /* device used to display drawing */\r\n"
         "GRECT  *area;\t      /* area containing drawing */\r\n"
         "BOOLEAN is_metafile;  /* TRUE if device is a metafile */\r\n"
         "WORD    out [];       /* result of v_opnwk () or v_opnvwk () */"
         "\r\n\r\n{  WORD pxyarray [512];\r\n"
         "   WORD mf_intin [512];\r\n"
         "   WORD mf_ptsin [512];\r\n"
         "   WORD old_width, old_height;\r\n\r\n    "
         "/* Prepare transformations (see XLIB in VidaRev) */\r\n"
         "    old_width = area -> g_w;\r\n"
         "    old_height = area -> g_h;\r\n" +
         (fitted ? c_frame_fitting(width, height) : std::string()) + "    x_sxform (" +
         std::to_string(min_x) + ", " + std::to_string(min_y) + ", " + std::to_string(width) + ", " +
         std::to_string(height) + ", area -> g_x, area -> g_y, area -> g_w, area -> g_h);\r\n\r\n";
}

}  // namespace gemkit_test
