#include "platform/clients/json_lines_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "read_lines.h"

namespace fs = std::filesystem;

// Lines of a file capped at 20 bytes, each line taking its length and a line
// break: a line that lands exactly on the cap stays, one byte more moves the
// file to ".1" first; a line longer than the cap still goes into a fresh file.
TEST(JsonLinesFile, ALineThatLandsExactlyOnTheCapStaysAndOneByteMoreStartsAFreshFile) {
  constexpr uintmax_t CAP = 20;
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> current, old;
  } cases[] = {
      {"exactly on the cap", {"123456789", "abcdefghi"}, {"123456789", "abcdefghi"}, {}},
      {"one byte past it", {"123456789", "abcdefghij"}, {"abcdefghij"}, {"123456789"}},
      {"a line longer than the cap", {"a", std::string(30, 'y'), "b"}, {"b"}, {std::string(30, 'y')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pattern = (fs::temp_directory_path() / "tessarune-lines-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    JsonLinesFile file(folder / "lines.jsonl", CAP);
    for (const std::string& line : c.lines) EXPECT_TRUE(file.Append(line));
    EXPECT_EQ(ReadLines(file.Path()), c.current);
    if (c.old.empty())
      EXPECT_FALSE(fs::exists(file.OldPath()));
    else
      EXPECT_EQ(ReadLines(file.OldPath()), c.old);
    fs::remove_all(folder);
  }
}
