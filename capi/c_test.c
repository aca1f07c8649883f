/* A plain C program over the shared library, as a user of jwkeys.h writes
 * one: reads the exchange file given (tools/jwc/testdata/plan.txt), checks
 * what it holds, writes commands to memory and to a file and reads them
 * back. Exits 0 when every check holds; each failing check is printed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "capi/jwkeys.h"

/* Exercises the C interface from plain C in two passes that share only the failure count. The
   first reads the file named on the command line and checks its entities, picks, settings and
   names; the second builds output with commands, saves it to memory and parses those bytes again.
   A failed check is printed and counted but does not stop the run, so one run can report several
   failures. The exit code is taken from the count at the end. */
static int failures = 0;

/* Evaluates cond once, so library calls can stand inside a check. The do/while makes it a single
   statement that takes its own semicolon. */
#define CHECK(cond)                                                      \
  do {                                                                   \
    if (!(cond)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

static void ReadPlan(const char* path) {
  jwk_drawing* d = NULL;
  const jwk_line_rec* lines = NULL;
  const jwk_text_rec* texts = NULL;
  const jwk_entry* order = NULL;
  const jwk_pick* picks = NULL;
  const char* name = NULL;
  size_t n = 0;
  jwk_settings s;

  CHECK(jwk_read_path(path, 0, &d) == JWK_OK);
  /* CHECK does not return, so a failed read has to leave here before the calls below. */
  if (d == NULL) return;
  CHECK(jwk_order(d, &order, &n) == JWK_OK && n == 31);
  CHECK(jwk_lines(d, &lines, &n) == JWK_OK && n == 8);
  CHECK(lines[1].x1 == 200 && lines[1].y1 == 0 && lines[1].x2 == 200 && lines[1].y2 == 150);
  CHECK(lines[0].attr.color == 2 && lines[0].attr.layer == 0);
  CHECK(jwk_texts(d, &texts, &n) == JWK_OK && n == 3);
  /* "平面図 Plan A" in UTF-8. */
  CHECK(strcmp(texts[0].text, "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3 Plan A") == 0);
  CHECK(jwk_picks(d, &picks, &n) == JWK_OK && n == 2);
  CHECK(picks[1].number == 2 && picks[1].mark == JWK_MARK_CIRCLE && picks[1].x == 100);
  CHECK(jwk_get_settings(d, &s) == JWK_OK);
  CHECK(s.scales[1] == 100 && s.range[0] == -10 && s.range[3] == 170);
  CHECK(jwk_layer_name(d, 0, 1, &name) == JWK_OK && strcmp(name, "\xE9\x96\x8B\xE5\x8F\xA3") == 0);
  /* Kind 99 matches no case, so the call fails before it writes lines or n; its message, "no such
     kind: 99", holds the word searched for next. */
  CHECK(jwk_entities(d, 99, (const void**)&lines, &n) == JWK_ERROR_ARGUMENT);
  CHECK(strstr(jwk_error_message(), "kind") != NULL);
  jwk_free(d);
}

static void WriteAndReadBack(void) {
  jwk_drawing* d = NULL;
  jwk_drawing* back = NULL;
  char* bytes = NULL;
  size_t size = 0;
  const jwk_line_rec* lines = NULL;
  size_t n = 0;
  static const char kExpected[] = "lc2\r\n0 0 10 5\r\nh#done\r\n";

  CHECK(jwk_new(&d) == JWK_OK);
  CHECK(jwk_color(d, 2) == JWK_OK);
  CHECK(jwk_line(d, 0, 0, 10, 5) == JWK_OK);
  CHECK(jwk_message(d, "done") == JWK_OK);
  CHECK(jwk_save_bytes(d, JWK_ENCODING_SHIFT_JIS, &bytes, &size) == JWK_OK);
  /* sizeof counts the closing NUL, hence the minus 1: 5 + 10 + 8 = 23 bytes for the three lines. */
  CHECK(size == sizeof kExpected - 1 && memcmp(bytes, kExpected, size) == 0);
  CHECK(jwk_read_bytes(bytes, size, 0, &back) == JWK_OK);
  CHECK(back != NULL && jwk_lines(back, &lines, &n) == JWK_OK && n == 1 && lines[0].x2 == 10);
  jwk_free_bytes(bytes);
  jwk_free(back);
  CHECK(jwk_save(d, "", JWK_ENCODING_UTF8) == JWK_ERROR_IO);
  CHECK(jwk_save(d, NULL, JWK_ENCODING_UTF8) == JWK_ERROR_ARGUMENT);
  jwk_free(d);
  /* d still holds the freed handle's address here, so finding NULL shows that the failing read
     stored it. */
  CHECK(jwk_read_path("no such file.txt", 0, &d) == JWK_ERROR_IO && d == NULL);
  CHECK(jwk_read_bytes("zz 1\r\n", 6, JWK_READ_STRICT, &d) == JWK_ERROR_FORMAT);
  CHECK(jwk_error_line() == 1 && strcmp(jwk_error_text(), "zz 1") == 0);
}

int main(int argc, char** argv) {
  /* 2 marks wrong usage, apart from 1 for failed checks. */
  if (argc != 2) {
    fprintf(stderr, "usage: %s PLAN.TXT\n", argv[0]);
    return 2;
  }
  CHECK(strcmp(jwk_version(), "") != 0);
  ReadPlan(argv[1]);
  WriteAndReadBack();
  if (failures == 0) printf("jwkeys %s: C interface checks passed\n", jwk_version());
  return failures == 0 ? 0 : 1;
}
