// The browser's fonts hold only the characters listed from the game's sources
// at build time (font_characters.txt); any other character in a drawn text
// would show as an empty box there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/clients/share_sheet.h"
#include "platform/ui.h"
#include "scenario_fixture.h"

namespace {
// The code points of UTF-8 text; a byte that starts no character stands for itself.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

std::set<char32_t> FontCharacters() {
  std::ifstream file(FONT_CHARACTERS_FILE);
  std::string line;
  std::getline(file, line);
  auto points = CodePoints(line);
  return {points.begin(), points.end()};
}

// Every screen, panel, dialog, toast and advert a player can bring up.
const std::string TOUR = R"(
unset isTutorial
launch
wait 1
press settings
wait 1
press close-settings
wait 1
press how-to-play
wait 1
press close-how-to-play
wait 1
press share
wait 0.3
press play
wait 2
app quit
set isTutorial int 1
ads offline
launch Game
wait 11
press pause
wait 1
press resume
wait 1
)" + std::string(SPEND_THREE_ROTATIONS) + R"(
press rotate
wait 0.6
ads fail No fill
press dialog 0
wait 0.6
press dialog 0
wait 0.5
ads online
press rotate
wait 1
frames 2
wait 5.5
press pause
wait 1
press restart
wait 1
)";

class DrawnText : public ScenarioTest {
 protected:
  // Runs the script a line at a time and keeps every text that exists after
  // each line, shown or not yet shown.
  std::set<std::string> TextsOf(const std::string& script) {
    ScenarioRunner runner({folder, 3, false, 1.f / 60}, out, err);
    std::set<std::string> texts;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream split(line);
      std::vector<std::string> words{std::istream_iterator<std::string>(split), {}};
      if (words.empty()) continue;
      auto error = runner.Execute(words, line);
      EXPECT_FALSE(error) << line << ": " << *error;
      if (!runner.Driver()) continue;
      // The page's share sheet, whose notice is drawn as a toast.
      if (words[0] == "launch") {
        Engine& engine = runner.Driver()->GetEngine();
        engine.clients.shareSheet = std::make_shared<ClipboardShareSheet>(
            [](const std::string&, std::string&) { return true; }, engine.GetLog());
      }
      runner.Driver()->GetEngine().ForEachLiveObject([&](SceneObject& object) {
        if (const Text* text = object.GetComponent<Text>()) texts.insert(text->text);
      });
    }
    return texts;
  }
};

TEST_F(DrawnText, EveryTextOnEveryScreenIsInTheFonts) {
  std::set<char32_t> fonts = FontCharacters();
  ASSERT_FALSE(fonts.empty()) << "no characters listed in " << FONT_CHARACTERS_FILE;
  std::set<std::string> texts = TextsOf(TOUR);
  // The tour reached the screens whose texts are least plain.
  for (const char* seen : {"picture saved", "\u2605 BEST", "Ooops!", "No Internet"})
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text.find(seen) != text.npos; }))
        << "never shown: " << seen;

  std::ostringstream missing;
  for (const std::string& text : texts)
    for (char32_t point : CodePoints(text))
      if (!fonts.count(point)) missing << "U+" << std::hex << std::uppercase << uint32_t(point) << " in \"" << text << "\"\n";
  EXPECT_EQ(missing.str(), "");
}
}  // namespace
