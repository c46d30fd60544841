/*
 * Table-driven checks of ParseHtmlColor: accepted codes are compared channel by channel as bytes,
 * and rejected ones must return false and leave the caller's colour alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/color_code.h"

TEST(ParseHtmlColor, ReadsEveryHexFormInEitherCase) {
  // Short forms double each digit, so A gives 0xAA = 170 and 8 gives 0x88 = 136. Without alpha
  // digits the alpha is 255.
  const struct {
    const char* code;
    Color32 expected;
  } cases[] = {
      {"#F0A", {255, 0, 170, 255}},
      {"#f0a", {255, 0, 170, 255}},
      {"#F0A8", {255, 0, 170, 136}},
      {"#12AbEf", {0x12, 0xAB, 0xEF, 255}},
      {"#12abef", {0x12, 0xAB, 0xEF, 255}},
      {"#12ABEF80", {0x12, 0xAB, 0xEF, 0x80}},
      {"#00000000", {0, 0, 0, 0}},
      {"#FFFFFF", {255, 255, 255, 255}},
      {"red", {255, 0, 0, 255}},
      {"White", {255, 255, 255, 255}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.code);
    // No case expects this grey, so returning true without writing the colour fails.
    Color color{0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_TRUE(ParseHtmlColor(c.code, color));
    Color32 got = color.ToColor32();
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_EQ(got.a, c.expected.a);
  }
}

TEST(ParseHtmlColor, LeavesTheColourUntouchedOnBadInput) {
  const char* cases[] = {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "#12 456",
                         "12ABEF", "# 12ABEF", "#12ABEF ", "purple-ish", "0x12ABEF"};
  for (const char* code : cases) {
    SCOPED_TRACE(code);
    const Color before{0.25f, 0.5f, 0.75f, 1};
    Color color = before;
    EXPECT_FALSE(ParseHtmlColor(code, color));
    EXPECT_EQ(color, before);
  }
}
