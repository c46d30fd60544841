/*
 * Checks that EvenWrapWidth narrows a wrapped text without adding a line.
 */
#include "platform/even_wrap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(EvenWrap, TheLinesComeOutEvenWithNoWordLeftAlone) {
  struct Case {
    const char* name;
    std::vector<int> words;
    int width, evenWidth, lines;
  };
  // Words of 10 pixels and spaces of 2: four to a line at 46, three at 34.
  const std::vector<int> nine(9, 10);
  const std::vector<Case> cases{
      {"one line stays as wide as it was", {10, 10}, 100, 100, 1},
      {"four, four and one become three, three and three", nine, 46, 34, 3},
      {"a last word alone joins the others", {10, 10, 10, 10, 10}, 46, 34, 2},
      {"a word wider than the width has a line of its own", {60, 10, 10}, 50, 50, 2},
      {"an even wrap stays as it was", {10, 10, 10, 10}, 22, 22, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int even = EvenWrapWidth(c.words, 2, c.width);
    EXPECT_EQ(even, c.evenWidth);
    EXPECT_EQ(WrappedLineCount(c.words, 2, even), c.lines);
    EXPECT_EQ(WrappedLineCount(c.words, 2, c.width), c.lines);
    // Nine words at 34 make three lines of three, but at 33 only two fit and five lines result.
    // The check is skipped where the width is kept, as for a single line or a word of 60 in a
    // width of 50.
    if (even < c.width) EXPECT_GT(WrappedLineCount(c.words, 2, even - 1), c.lines) << "the narrowest";
  }
}
