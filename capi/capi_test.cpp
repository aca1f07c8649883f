// The C interface called as a C program calls it, within the unit tests, so
// that the sanitizer builds run it too. c_test.c checks the shared library
// itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "capi/jwkeys.h"

namespace {

// The bytes of the output, and the handle released.
std::string Saved(jwk_drawing* d, int encoding) {
  // The bytes are copied by length before the library's buffer is released. d itself stays open:
  // the caller can save it again, as the first test does, and still has to free it.
  char* bytes = nullptr;
  size_t size = 0;
  EXPECT_EQ(jwk_save_bytes(d, encoding, &bytes, &size), JWK_OK) << jwk_error_message();
  std::string out(bytes, size);
  jwk_free_bytes(bytes);
  return out;
}

// Uses EXPECT because the ASSERT macros need a function returning void; on failure the caller gets
// d as the call left it. The caller owns the handle.
jwk_drawing* Parse(std::string_view file, int flags = 0) {
  jwk_drawing* d = nullptr;
  EXPECT_EQ(jwk_read_bytes(file.data(), file.size(), flags, &d), JWK_OK) << jwk_error_message();
  return d;
}

// Takes nine entities of nine kinds through a full round: read, compared kind by kind, written
// from the model, read again and compared in order.
TEST(CapiTest, ReadsEveryKindInBulkAndWritesTheModelBack) {
  const std::string file =
      "lg2\r\nly3\r\nlc4\r\n0 0 10 0\r\nci 5 5 2\r\nci 5 5 2 0 90 1 0\r\npt 1 2\r\n"
      "ch 0 0 1 0 \"\xE6\x96\x87\xE5\xAD\x97\r\nBL 1 1 door\r\nsl 0 0 1 1\r\n"
      "sc 1 1 1 1 0 0 1 100\r\nso 1 1 2 1 0 0 6 1\r\n";
  // The byte-order mark makes the reader take the text as UTF-8; without a mark the bytes would be
  // read in the default encoding.
  jwk_drawing* d = Parse("\xEF\xBB\xBF" + file);
  ASSERT_NE(d, nullptr);
  const jwk_entry* order = nullptr;
  size_t n = 0;
  ASSERT_EQ(jwk_order(d, &order, &n), JWK_OK);
  // Listed in file order, not by kind number: the point (5) comes before the text (4). "ci" with
  // three numbers gives a circle and with seven an arc, and "sl" with four numbers gives a solid
  // of two corners.
  const int kinds[] = {JWK_LINE,  JWK_CIRCLE, JWK_ARC,     JWK_POINT,  JWK_TEXT,
                       JWK_BLOCK, JWK_SOLID2, JWK_SOLID_C, JWK_SOLID_O};
  ASSERT_EQ(n, std::size(kinds));
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(order[i].kind, kinds[i]) << i;

  // jwk_entities is untyped, so each result below has to be cast to the struct of the kind asked
  // for. records and n are overwritten by each request.
  const void* records = nullptr;
  ASSERT_EQ(jwk_entities(d, JWK_LINE, &records, &n), JWK_OK);
  const auto* line = static_cast<const jwk_line_rec*>(records);
  EXPECT_EQ(n, 1u);
  // The values come from the lines "lg2", "ly3" and "lc4" that stand before the first entity.
  EXPECT_EQ(line->attr.group, 2);
  EXPECT_EQ(line->attr.layer, 3);
  EXPECT_EQ(line->attr.color, 4);
  EXPECT_EQ(line->x2, 10);
  ASSERT_EQ(jwk_entities(d, JWK_ARC, &records, &n), JWK_OK);
  EXPECT_EQ(static_cast<const jwk_arc_rec*>(records)->end, 90);
  ASSERT_EQ(jwk_entities(d, JWK_TEXT, &records, &n), JWK_OK);
  EXPECT_STREQ(static_cast<const jwk_text_rec*>(records)->text, "\xE6\x96\x87\xE5\xAD\x97");
  ASSERT_EQ(jwk_entities(d, JWK_BLOCK, &records, &n), JWK_OK);
  EXPECT_STREQ(static_cast<const jwk_block_rec*>(records)->name, "door");
  ASSERT_EQ(jwk_entities(d, JWK_SOLID_C, &records, &n), JWK_OK);
  EXPECT_EQ(static_cast<const jwk_round_solid_rec*>(records)->inner, 100);  // the fill code
  ASSERT_EQ(jwk_entities(d, JWK_SOLID_O, &records, &n), JWK_OK);
  // The same field as for "sc" above, but here the last number of the "so" line is a radius.
  EXPECT_EQ(static_cast<const jwk_round_solid_rec*>(records)->inner, 1);
  ASSERT_EQ(jwk_entities(d, JWK_CIRCLE, &records, &n), JWK_OK);
  EXPECT_EQ(static_cast<const jwk_circle_rec*>(records)->r, 2);

  // Written back and read again: the same entities in the same order.
  ASSERT_EQ(jwk_write_model(d), JWK_OK);
  const std::string utf8 = Saved(d, JWK_ENCODING_UTF8);
  EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
  jwk_drawing* again = Parse(utf8);
  const jwk_entry* order2 = nullptr;
  size_t n2 = 0;
  ASSERT_EQ(jwk_order(again, &order2, &n2), JWK_OK);
  // Stops the test on a different count, since the loop below indexes kinds with the same i and
  // would run past its end.
  ASSERT_EQ(n2, std::size(kinds));
  for (size_t i = 0; i < n2; ++i) EXPECT_EQ(order2[i].kind, kinds[i]) << i;
  // In Shift_JIS the text is the two characters' four bytes.
  EXPECT_NE(Saved(d, JWK_ENCODING_SHIFT_JIS).find("\"\x95\xB6\x8E\x9A\r\n"), std::string::npos);
  jwk_free(again);
  jwk_free(d);
}

TEST(CapiTest, StrictReadingNamesTheFirstLineNotRead) {
  const std::string file = "hq\r\n0 0 1 1\r\nzz 1 2\r\nqq\r\nzz\r\n";
  jwk_drawing* d = Parse(file);
  jwk_unread_report r{};
  ASSERT_EQ(jwk_unread(d, &r), JWK_OK);
  EXPECT_EQ(r.total, 3);
  ASSERT_EQ(r.code_count, 2u);
  EXPECT_STREQ(r.codes[0].code, "zz");
  EXPECT_EQ(r.codes[0].count, 2);
  EXPECT_EQ(r.codes[0].first_line, 3);
  jwk_free(d);

  jwk_drawing* strict = nullptr;
  EXPECT_EQ(jwk_read_bytes(file.data(), file.size(), JWK_READ_STRICT, &strict), JWK_ERROR_FORMAT);
  EXPECT_EQ(strict, nullptr);
  EXPECT_EQ(jwk_error_line(), 3);
  EXPECT_STREQ(jwk_error_text(), "zz 1 2");
}

TEST(CapiTest, BadArgumentsFailWithAMessage) {
  jwk_drawing* d = nullptr;
  ASSERT_EQ(jwk_new(&d), JWK_OK);
  const void* records = nullptr;
  size_t n = 0;
  struct Case {
    jwk_status got;
    jwk_status want;
  } cases[] = {
      {jwk_entities(d, 0, &records, &n), JWK_ERROR_ARGUMENT},
      {jwk_entities(nullptr, JWK_LINE, &records, &n), JWK_ERROR_ARGUMENT},
      {jwk_line(nullptr, 0, 0, 1, 1), JWK_ERROR_ARGUMENT},
      {jwk_solid(d, nullptr, 3), JWK_ERROR_ARGUMENT},
      {jwk_save(d, "x", 7), JWK_ERROR_ARGUMENT},
      {jwk_read_bytes(nullptr, 3, 0, &d), JWK_ERROR_ARGUMENT},
  };
  // The calls have already run, in the order listed, while the array was initialised; the loop
  // only compares their results.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_STRNE(jwk_error_message(), "");
  // An empty output is the one line "hq".
  EXPECT_EQ(Saved(d, JWK_ENCODING_SHIFT_JIS), "hq\r\n");
  jwk_free(d);
}

}  // namespace
