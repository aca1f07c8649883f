/* jwkeys.h: the C interface of the jwkeys library (libjwkeys.so, jwkeys.dll).
 *
 * For programs in any language that read Jw_cad's exchange file
 * JWC_TEMP.TXT and write the lines a transformation hands back: Python
 * (ctypes), PowerShell (DllImport), Rust (FFI), C itself.
 *
 * The rules of every call:
 *   - A drawing is an opaque handle (jwk_drawing), made by jwk_new,
 *     jwk_read_path or jwk_read_bytes and released by jwk_free. One handle is
 *     used by one thread at a time; different handles are independent.
 *   - Text, paths included, is UTF-8 in both directions. Bytes that are not
 *     UTF-8 become U+FFFD.
 *   - Every call that can fail returns a jwk_status: JWK_OK, or the reason.
 *     jwk_error_message then tells what failed, in English (UTF-8), until the
 *     next failing call on the same thread.
 *   - Pointers the library hands out (arrays, strings) belong to the handle
 *     and stay valid until the next call that changes it (a command, a
 *     write) or jwk_free. Nothing the library hands out is freed by the
 *     caller, except a handle (jwk_free) and a written file in memory
 *     (jwk_free_bytes).
 *   - No C++ exception crosses this interface.
 *
 * Reading: one call reads a whole file into the model; the entities are
 * then handed over kind by kind, each kind as one array of plain structs
 * (jwk_lines, jwk_circles, ...), and their order in the file as one array of
 * (kind, index) pairs (jwk_order).
 *
 * Writing: the command calls (jwk_line, jwk_text, jwk_layer, ...) append the
 * lines Jw_cad reads back to the handle's output; jwk_write_model appends
 * the whole model as it is stored; jwk_save and jwk_save_bytes write the
 * output out, in the encoding asked for. */
#ifndef JWKEYS_CAPI_JWKEYS_H_
#define JWKEYS_CAPI_JWKEYS_H_

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(JWKEYS_CAPI_BUILD)
#define JWK_API __declspec(dllexport)
#else
#define JWK_API __declspec(dllimport)
#endif
#elif defined(JWKEYS_CAPI_BUILD)
#define JWK_API __attribute__((visibility("default")))
#else
#define JWK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status, version ---------------------------------------------------- */

typedef enum jwk_status {
  JWK_OK = 0,
  JWK_ERROR_ARGUMENT = 1, /* a null handle or pointer, a kind or encoding out of range */
  JWK_ERROR_IO = 2,       /* a file that cannot be read or written */
  JWK_ERROR_FORMAT = 3,   /* strict reading: a line the reader cannot take */
  JWK_ERROR_MEMORY = 4,   /* memory ran out */
  JWK_ERROR_INTERNAL = 5  /* anything else; the message says what */
} jwk_status;

/* The library's version, "MAJOR.MINOR.PATCH". */
JWK_API const char* jwk_version(void);

/* The message of the last failing call on this thread ("" when none). */
JWK_API const char* jwk_error_message(void);
/* For JWK_ERROR_FORMAT: the number of the line (from 1, every line break
 * counted) and its text (UTF-8). 0 and "" otherwise. */
JWK_API int64_t jwk_error_line(void);
JWK_API const char* jwk_error_text(void);

/* ---- Handles and reading ------------------------------------------------ */

typedef struct jwk_drawing jwk_drawing;

/* Reading flags. */
#define JWK_READ_STRICT 1 /* a line no row of the reader takes is an error */

/* An empty drawing, for a program that only writes commands. */
JWK_API jwk_status jwk_new(jwk_drawing** out);
/* Reads the exchange file at path (UTF-8). The encoding is the file's: a
 * UTF-8 or UTF-16 byte-order mark, else Shift_JIS (on Windows the ANSI code
 * page, as Jw_cad reads it). Lines the reader does not take are passed over
 * as Jw_cad does and told by jwk_unread; with JWK_READ_STRICT the first of
 * them fails the call with JWK_ERROR_FORMAT. *out is null on failure. */
JWK_API jwk_status jwk_read_path(const char* path, int flags, jwk_drawing** out);
/* The same for the size bytes at data (a whole file, byte-order mark and
 * all). The bytes are not kept. */
JWK_API jwk_status jwk_read_bytes(const void* data, size_t size, int flags, jwk_drawing** out);
/* Releases the handle and everything it handed out. Null is allowed. */
JWK_API void jwk_free(jwk_drawing* d);

/* ---- Settings ------------------------------------------------------------- */

/* The current attributes ("hk..", "lg", "ly", "lc", "lt", "lw", text kind). */
typedef struct jwk_settings {
  int32_t utf8;          /* the file was UTF-8 with a byte-order mark */
  int32_t encoding;      /* jwk_encoding the file was read in */
  double scales[16];     /* scale of each layer group ("hs"); 0 when not given */
  int32_t has_file_line; /* a "file=" line was read */
  int32_t padding_;
  double range[4];    /* "hn": x1 y1 x2 y2 */
  double axis_angle;  /* "hk" */
  double paper_width; /* drawing paper size */
  double paper_height;
  int32_t group, layer, color, line_type, width; /* current attributes */
  int32_t text_kind;                             /* current text kind */
  double text_width, text_height, text_spacing;
  int32_t text_color;
} jwk_settings;

JWK_API jwk_status jwk_get_settings(jwk_drawing* d, jwk_settings* out);
/* The drawing file of the "file=" line (UTF-8; "" when none). */
JWK_API jwk_status jwk_file_name(jwk_drawing* d, const char** out);
/* The current font. */
JWK_API jwk_status jwk_font(jwk_drawing* d, const char** out);

/* Text kinds 1..10: width, height, spacing, colour. */
typedef struct jwk_text_kind {
  double width, height, spacing;
  int32_t color;
  int32_t padding_;
} jwk_text_kind;
/* out receives 10 entries: kinds 1 to 10. */
JWK_API jwk_status jwk_text_kinds(jwk_drawing* d, jwk_text_kind out[10]);

/* Layer group (0..15) and layer (0..15) names and states; layer -1 asks
 * for the group's own. */
JWK_API jwk_status jwk_layer_name(jwk_drawing* d, int group, int layer, const char** out);
JWK_API jwk_status jwk_layer_state(jwk_drawing* d, int group, int layer, int32_t* out);

/* The picks, points "hpN" Jw_cad was given, in their numbers' order. */
typedef enum jwk_point_mark {
  JWK_MARK_NONE = 0,      /* hpN */
  JWK_MARK_FROM_LAST = 1, /* hpN-: a temporary line from the point before */
  JWK_MARK_LINE = 2,      /* hpNln: the line nearest */
  JWK_MARK_CIRCLE = 3,    /* hpNci: the circle or arc nearest */
  JWK_MARK_TEXT = 4       /* hpNch: the text nearest */
} jwk_point_mark;
typedef struct jwk_pick {
  int32_t number; /* N of hpN, 1..99 */
  int32_t mark;   /* jwk_point_mark */
  double x, y;
} jwk_pick;
JWK_API jwk_status jwk_picks(jwk_drawing* d, const jwk_pick** out, size_t* count);

/* The lines the reader passed over, by first field, as "jwc info" shows
 * them. */
typedef struct jwk_unread_code {
  const char* code; /* the first field ("" for lines that begin with a number) */
  int64_t count;
  int64_t first_line;
} jwk_unread_code;
typedef struct jwk_unread_report {
  int64_t total;       /* lines not read, in all */
  int64_t other_codes; /* of those, lines of first fields beyond the listed */
  const jwk_unread_code* codes;
  size_t code_count;
} jwk_unread_report;
JWK_API jwk_status jwk_unread(jwk_drawing* d, jwk_unread_report* out);

/* ---- Entities, kind by kind ------------------------------------------------ */

/* Kinds, numbered as the order list gives them. */
typedef enum jwk_kind {
  JWK_LINE = 1,
  JWK_CIRCLE = 2,
  JWK_ARC = 3,
  JWK_TEXT = 4,
  JWK_POINT = 5,
  JWK_MARK = 6,
  JWK_DIMENSION = 7,
  JWK_BLOCK = 8,
  JWK_SOLID2 = 9,   /* "sl", 2 corners */
  JWK_SOLID3 = 10,  /* "sl", 3 corners */
  JWK_SOLID4 = 11,  /* "sl", 4 corners */
  JWK_SOLID_C = 12, /* "sc" */
  JWK_SOLID_E = 13, /* "se" */
  JWK_SOLID_O = 14, /* "so" */
  JWK_SOLID_G = 15  /* "sg" */
} jwk_kind;

/* Attributes every entity has. */
typedef struct jwk_attr {
  int32_t pick;  /* the pick of the last "hhp" line; 0 = none */
  int32_t group; /* layer group 0..15 */
  int32_t layer; /* 0..15 */
  int32_t color; /* for solids 10 means the RGB colour */
  int32_t line_type;
  int32_t width;
  int32_t flags; /* bits 1, 2, 4, 8, 16: "z1" .. "z5" */
} jwk_attr;

typedef struct jwk_entry {
  int32_t kind;  /* jwk_kind */
  int32_t index; /* in the kind's array */
} jwk_entry;

typedef struct jwk_line_rec {
  jwk_attr attr;
  int32_t polyline; /* polyline number; 0 = none */
  double x1, y1, x2, y2;
} jwk_line_rec;
typedef struct jwk_circle_rec {
  jwk_attr attr;
  double x, y, r;
} jwk_circle_rec;
typedef struct jwk_arc_rec {
  jwk_attr attr;
  double x, y, r;
  double start, end; /* degrees */
  double flatness, tilt;
} jwk_arc_rec;
typedef struct jwk_text_rec {
  jwk_attr attr;
  int32_t code; /* text code 0..9 ("ch", "cm", ...) */
  int32_t mbs;  /* the "cc" value */
  int32_t kind; /* text kind; 1..10 select jwk_text_kinds */
  double width, height, spacing;
  double x1, y1, x2, y2; /* start, and the direction and length vector */
  const char* font;
  const char* text;
} jwk_text_rec;
typedef struct jwk_point_rec {
  jwk_attr attr;
  double x, y;
} jwk_point_rec;
typedef struct jwk_mark_rec {
  jwk_attr attr;
  double x, y, scale, angle;
  int32_t code;
} jwk_mark_rec;
typedef struct jwk_dimension_rec {
  jwk_attr attr;
  jwk_line_rec line;
  jwk_text_rec text;
} jwk_dimension_rec;
typedef struct jwk_block_rec {
  jwk_attr attr;
  double x, y;
  const char* name;
} jwk_block_rec;
typedef struct jwk_solid2_rec {
  jwk_attr attr;
  int32_t rgb; /* r + g*256 + b*65536 */
  double x1, y1, x2, y2;
} jwk_solid2_rec;
typedef struct jwk_solid3_rec {
  jwk_attr attr;
  int32_t rgb;
  double x1, y1, x2, y2, x3, y3;
} jwk_solid3_rec;
typedef struct jwk_solid4_rec {
  jwk_attr attr;
  int32_t rgb;
  double x1, y1, x2, y2, x3, y3, x4, y4;
} jwk_solid4_rec;
/* "sc", "se" (fill is the last field), "so", "sg" (inner is the inner
 * radius): a circular solid. */
typedef struct jwk_round_solid_rec {
  jwk_attr attr;
  int32_t rgb;
  double x, y, r, flatness, tilt, start, sweep;
  double inner; /* "so"/"sg": inner radius; "sc"/"se": the fill code */
} jwk_round_solid_rec;

/* The file order: one entry per entity. */
JWK_API jwk_status jwk_order(jwk_drawing* d, const jwk_entry** out, size_t* count);
/* One kind's entities, in the kind's order: *out points to count records of
 * the struct the kind names (jwk_line_rec for JWK_LINE, jwk_round_solid_rec
 * for JWK_SOLID_C .. JWK_SOLID_G, ...). */
JWK_API jwk_status jwk_entities(jwk_drawing* d, int kind, const void** out, size_t* count);
/* Convenience forms for the common kinds. */
JWK_API jwk_status jwk_lines(jwk_drawing* d, const jwk_line_rec** out, size_t* count);
JWK_API jwk_status jwk_texts(jwk_drawing* d, const jwk_text_rec** out, size_t* count);

/* ---- Output commands ------------------------------------------------------- */

/* Attribute commands: layer group "lg", layer "ly", colour "lc", line type
 * "lt", width "lw", text kind "cn"/"cw".."cc", solid colour. */
JWK_API jwk_status jwk_group(jwk_drawing* d, int group);
JWK_API jwk_status jwk_layer(jwk_drawing* d, int layer);
JWK_API jwk_status jwk_color(jwk_drawing* d, int color);
JWK_API jwk_status jwk_line_type(jwk_drawing* d, int line_type);
JWK_API jwk_status jwk_width(jwk_drawing* d, int width);
/* Text kind 1..10 with its own sizes, or 0 with the sizes given here. */
JWK_API jwk_status jwk_text_style(jwk_drawing* d, int kind, double width, double height,
                                  double spacing, int color);
JWK_API jwk_status jwk_text_font(jwk_drawing* d, const char* font);
/* The colour of the solids that follow: r + g*256 + b*65536 ("lc10"). */
JWK_API jwk_status jwk_solid_color(jwk_drawing* d, int rgb);
JWK_API jwk_status jwk_solid_rgb(jwk_drawing* d, int r, int g, int b);
/* Flag bits 1..16 ("z1".."z5"). */
JWK_API jwk_status jwk_flags(jwk_drawing* d, int flags);

/* Entity commands, in drawing units and degrees. */
JWK_API jwk_status jwk_line(jwk_drawing* d, double x1, double y1, double x2, double y2);
JWK_API jwk_status jwk_circle(jwk_drawing* d, double x, double y, double r);
JWK_API jwk_status jwk_arc(jwk_drawing* d, double x, double y, double r, double start, double end,
                           double flatness, double tilt);
JWK_API jwk_status jwk_point(jwk_drawing* d, double x, double y);
JWK_API jwk_status jwk_mark(jwk_drawing* d, double x, double y, double scale, double angle,
                            int code);
/* A text starting at (x1, y1) along the vector (x2, y2): its direction is
 * the angle, its length the width of the text (0, 0 lets Jw_cad choose).
 * code 0..9 as "ch", "cm", ... */
JWK_API jwk_status jwk_text(jwk_drawing* d, int code, double x1, double y1, double x2, double y2,
                            const char* text);
JWK_API jwk_status jwk_dimension(jwk_drawing* d, const double line[4], const double text_at[4],
                                 const char* text);
/* A solid of 2, 3 or 4 corners: xy holds the corners' x and y in turn. */
JWK_API jwk_status jwk_solid(jwk_drawing* d, const double* xy, size_t corners);
/* Polylines: "pl" then the pieces, then "#". */
JWK_API jwk_status jwk_polyline(jwk_drawing* d, const double* xy, size_t points);
/* "hd": Jw_cad deletes what was handed to the transformation. */
JWK_API jwk_status jwk_delete_selected(jwk_drawing* d);
/* "h#": a message Jw_cad shows; "he": an error Jw_cad shows, which makes
 * it keep the drawing as it was; a comment line of the file. */
JWK_API jwk_status jwk_message(jwk_drawing* d, const char* text);
JWK_API jwk_status jwk_error(jwk_drawing* d, const char* text);
/* Any one line, as it is (its line breaks become blanks). */
JWK_API jwk_status jwk_raw_line(jwk_drawing* d, const char* line);

/* The whole model as it is stored, appended to the output. */
JWK_API jwk_status jwk_write_model(jwk_drawing* d);
/* Drops the output gathered so far. */
JWK_API jwk_status jwk_clear_output(jwk_drawing* d);

/* ---- Writing the output ---------------------------------------------------- */

typedef enum jwk_encoding {
  JWK_ENCODING_SHIFT_JIS = 0, /* code page 932; on Windows the ANSI code page */
  JWK_ENCODING_UTF8 = 1,      /* UTF-8 with a byte-order mark */
  JWK_ENCODING_UTF16LE = 2,   /* only as read, never written */
  JWK_ENCODING_UTF16BE = 3
} jwk_encoding;

/* Writes the output to path, CR LF after every line ("hq" alone when there
 * is none); on failure no file is left. */
JWK_API jwk_status jwk_save(jwk_drawing* d, const char* path, int encoding);
/* The same into memory: *out (size bytes) until jwk_free_bytes. */
JWK_API jwk_status jwk_save_bytes(jwk_drawing* d, int encoding, char** out, size_t* size);
JWK_API void jwk_free_bytes(char* bytes);

#ifdef __cplusplus
}
#endif

#endif /* JWKEYS_CAPI_JWKEYS_H_ */
