/* The GEM AES bindings under their published names and argument orders, and
 * the object structures of resource files. C linkage, callable from C and C++.
 * Addresses that the AES takes (ADDR) are plain pointers on the host. */
#ifndef GEMKIT_AES_H
#define GEMKIT_AES_H

#include "gemtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Object types */
#define G_BOX 20
#define G_TEXT 21
#define G_BOXTEXT 22
#define G_IMAGE 23
#define G_USERDEF 24
#define G_IBOX 25
#define G_BUTTON 26
#define G_BOXCHAR 27
#define G_STRING 28
#define G_FTEXT 29
#define G_FBOXTEXT 30
#define G_ICON 31
#define G_TITLE 32

/* Object flags */
#define NONE 0x0000
#define SELECTABLE 0x0001
#define DEFAULT 0x0002
#define EXIT 0x0004
#define EDITABLE 0x0008
#define RBUTTON 0x0010
#define LASTOB 0x0020
#define TOUCHEXIT 0x0040
#define HIDETREE 0x0080
#define INDIRECT 0x0100

/* Object states */
#define NORMAL 0x0000
#define SELECTED 0x0001
#define CROSSED 0x0002
#define CHECKED 0x0004
#define DISABLED 0x0008
#define OUTLINED 0x0010
#define SHADOWED 0x0020

#define NIL (-1)
#define ROOT 0
#define MAX_DEPTH 8

/* Text justification in TEDINFO */
#define TE_LEFT 0
#define TE_RIGHT 1
#define TE_CNTR 2

/* Fonts in TEDINFO */
#define IBM 3
#define SMALL 5

typedef struct text_edinfo {
  char *te_ptext;   /* the text */
  char *te_ptmplt;  /* the template */
  char *te_pvalid;  /* the validation characters */
  WORD te_font;     /* 3 system font, 5 small font */
  WORD te_junk1;
  WORD te_just;     /* TE_LEFT, TE_RIGHT, TE_CNTR */
  WORD te_color;    /* border, text, opaque flag, pattern, fill colour */
  WORD te_junk2;
  WORD te_thickness;
  WORD te_txtlen;   /* length of te_ptext with its NUL */
  WORD te_tmplen;   /* length of te_ptmplt with its NUL */
} TEDINFO;

typedef struct icon_block {
  WORD *ib_pmask;
  WORD *ib_pdata;
  char *ib_ptext;
  WORD ib_char;     /* character (low byte) and colours (high byte) */
  WORD ib_xchar, ib_ychar;
  WORD ib_xicon, ib_yicon, ib_wicon, ib_hicon;
  WORD ib_xtext, ib_ytext, ib_wtext, ib_htext;
} ICONBLK;

typedef struct bit_block {
  WORD *bi_pdata;   /* the image, rows of bi_wb bytes */
  WORD bi_wb;       /* width in bytes (even) */
  WORD bi_hl;       /* height in lines */
  WORD bi_x, bi_y;
  WORD bi_color;
} BITBLK;

typedef struct parm_blk {
  struct object *pb_tree;
  WORD pb_obj;
  WORD pb_prevstate, pb_currstate;
  WORD pb_x, pb_y, pb_w, pb_h;
  WORD pb_xc, pb_yc, pb_wc, pb_hc;
  intptr_t pb_parm;
} PARMBLK;

typedef struct user_blk {
  WORD (*ub_code)(PARMBLK *parm);
  intptr_t ub_parm;
} USERBLK;

typedef struct object {
  WORD ob_next;     /* next sibling, or the parent for the last child */
  WORD ob_head;     /* first child, or NIL */
  WORD ob_tail;     /* last child, or NIL */
  UWORD ob_type;    /* low byte the type; the high byte is free for the program */
  UWORD ob_flags;
  UWORD ob_state;
  void *ob_spec;    /* TEDINFO*, ICONBLK*, BITBLK*, USERBLK*, char*, or for
                       G_BOX, G_IBOX and G_BOXCHAR the 32-bit colour word held
                       as an integer value */
  WORD ob_x, ob_y, ob_width, ob_height;
} OBJECT;

/* The 32-bit value of an object's ob_spec (for the box types). */
#define OB_SPEC_VALUE(o) ((LONG)(intptr_t)(o)->ob_spec)

/* objc_edit kinds */
#define ED_START 0
#define ED_INIT 1
#define ED_CHAR 2
#define ED_END 3

/* rsrc_gaddr types */
#define R_TREE 0
#define R_OBJECT 1
#define R_TEDINFO 2
#define R_ICONBLK 3
#define R_BITBLK 4
#define R_STRING 5
#define R_IMAGEDATA 6
#define R_OBSPEC 7
#define R_TEPTEXT 8
#define R_TEPTMPLT 9
#define R_TEPVALID 10
#define R_IBPMASK 11
#define R_IBPDATA 12
#define R_IBPTEXT 13
#define R_BIPDATA 14
#define R_FRSTR 15
#define R_FRIMG 16

/* graf_mouse forms */
#define ARROW 0
#define TEXT_CRSR 1
#define HOURGLASS 2
#define BUSY_BEE 2
#define POINT_HAND 3
#define FLAT_HAND 4
#define THIN_CROSS 5
#define THICK_CROSS 6
#define OUTLN_CROSS 7
#define USER_DEF 255
#define M_OFF 256
#define M_ON 257

/* form_dial flags */
#define FMD_START 0
#define FMD_GROW 1
#define FMD_SHRINK 2
#define FMD_FINISH 3

/* wind_update flags */
#define END_UPDATE 0
#define BEG_UPDATE 1
#define END_MCTRL 2
#define BEG_MCTRL 3

/* wind_get fields */
#define WF_WORKXYWH 4
#define WF_CURRXYWH 5

/* The AES global array: [0] version, [2] application id. */
extern WORD global[15];

/* Applications */
WORD appl_init(void);
WORD appl_exit(void);

/* Events */
WORD evnt_keybd(void);
WORD evnt_button(WORD clicks, WORD mask, WORD state, WORD *mx, WORD *my, WORD *button,
                 WORD *kstate);
WORD evnt_timer(WORD locount, WORD hicount);

/* Objects */
WORD objc_draw(OBJECT *tree, WORD start, WORD depth, WORD x, WORD y, WORD w, WORD h);
WORD objc_find(OBJECT *tree, WORD start, WORD depth, WORD x, WORD y);
WORD objc_offset(OBJECT *tree, WORD object, WORD *x, WORD *y);
WORD objc_change(OBJECT *tree, WORD object, WORD reserved, WORD x, WORD y, WORD w, WORD h,
                 WORD new_state, WORD redraw);
/* kind: ED_START, ED_INIT (cursor shown at the end of the text), ED_CHAR
 * (one key word applied), ED_END (cursor hidden); *idx is the cursor
 * position among the field's data characters. */
WORD objc_edit(OBJECT *tree, WORD object, WORD key, WORD *idx, WORD kind);

/* Forms */
WORD form_do(OBJECT *tree, WORD start);
WORD form_dial(WORD flag, WORD lx, WORD ly, WORD lw, WORD lh, WORD bx, WORD by, WORD bw,
               WORD bh);
WORD form_alert(WORD default_button, const char *string);
WORD form_error(WORD error_code);
WORD form_center(OBJECT *tree, WORD *x, WORD *y, WORD *w, WORD *h);

/* Graphics */
WORD graf_handle(WORD *char_w, WORD *char_h, WORD *box_w, WORD *box_h);
WORD graf_mouse(WORD form, void *address);
WORD graf_mkstate(WORD *x, WORD *y, WORD *buttons, WORD *keys);

/* File selector */
WORD fsel_input(char *path, char *file, WORD *button);

/* Windows (the desktop's work area and screen updates) */
WORD wind_get(WORD handle, WORD field, WORD *x, WORD *y, WORD *w, WORD *h);
WORD wind_update(WORD flag);

/* Resources */
WORD rsrc_load(const char *name);
WORD rsrc_free(void);
WORD rsrc_gaddr(WORD type, WORD index, void *address); /* address: where the pointer goes */
WORD rsrc_obfix(OBJECT *tree, WORD object);

/* Shell */
WORD shel_read(char *command, char *tail);  /* two buffers of 256 bytes */
WORD shel_find(char *path);                 /* buffer of at least 128 bytes */
WORD shel_envrn(char **value, const char *name);

#ifdef __cplusplus
}
#endif

#endif
