/*
 * Checks how the animation manager prepares itself when the game opens. Its colour tables start
 * out keyed by colour name; set-up looks up the name of each board picture and moves the matching
 * entry to that picture's index, which is how effects later find a colour. The tests change the
 * scene through OpenChangedGame() before set-up runs, then read the tables, the log and the
 * objects' state.
 */
#include <gtest/gtest.h>

#include <map>

#include "effects/helper.h"
#include "effects_fixture.h"
#include "shell/config.h"

namespace {
class EffectSetup : public EffectsGame {
 protected:
  // Opens the game with board pictures of these names, in this order.
  void OpenWithPictures(const std::vector<std::string>& names) {
    Assets& assets = driver->GetEngine().GetAssets();
    std::vector<const Sprite*> pictures;
    for (const std::string& name : names) {
      const Sprite* picture = assets.FindSprite(name);
      // A name the game has no picture for gets a plain grey one, so that tests can use names no
      // colour table knows.
      pictures.push_back(picture ? picture : assets.AddSprite({name, Sprite::Style::Block, {90, 90, 90, 255}, {96, 96}}));
    }
    OpenChangedGame([pictures](BoardManager& board, AnimationManager&) { board.colors = pictures; });
  }
  // Counts warnings only; the same text logged at another level does not count.
  int WarningsContaining(const std::string& text) {
    int count = 0;
    for (const Log::Line& line : driver->GetLog().Lines())
      if (line.level == Log::Level::Warning && line.message.find(text) != std::string::npos) ++count;
    return count;
  }
};

// The particle table as it stands before set-up. Entries that no picture claims keep these names,
// so the whole table is expected again when nothing matches.
const std::map<std::string, std::string> PARTICLE_CODES{
    {"Blue", "#1dabea"}, {"Pink", "#f43798"},   {"Green", "#8acb2a"}, {"Yellow", "#ecd42f"},
    {"Red", "#f23e44"},  {"Purple", "#b964dd"}, {"Orange", "#F57D23"}};
}  // namespace

TEST_F(EffectSetup, ColourTablesAreRekeyedByThePositionOfEachNamedPicture) {
  // The warnings about missing colours are written in debug mode only, and this test counts them.
  ScopedSwitch debug(Config::isDebug, true);
  struct Case {
    std::vector<std::string> pictures;
    std::map<std::string, std::string> codes;  // the whole particle table after set-up
    std::vector<std::string> warnedNames;      // pictures that found no colour
  };
  // Red, Blue and Green take the keys 0, 1 and 2 and the other four keep their names. The name
  // blue matches nothing because case counts. Of two pictures called Red the first takes the
  // entry, so the second finds none and is warned about. With all seven present no name is left as
  // a key.
  const Case cases[] = {
      {{"Red", "Blue", "Green"},
       {{"0", "#f23e44"}, {"1", "#1dabea"}, {"2", "#8acb2a"}, {"Pink", "#f43798"}, {"Yellow", "#ecd42f"},
        {"Purple", "#b964dd"}, {"Orange", "#F57D23"}},
       {}},
      {{"blue"}, PARTICLE_CODES, {"blue"}},
      {{"Red", "Red"},
       {{"0", "#f23e44"}, {"Blue", "#1dabea"}, {"Pink", "#f43798"}, {"Green", "#8acb2a"}, {"Yellow", "#ecd42f"},
        {"Purple", "#b964dd"}, {"Orange", "#F57D23"}},
       {"Red"}},
      {{"Blue", "Pink", "Green", "Yellow", "Red", "Purple", "Orange"},
       {{"0", "#1dabea"}, {"1", "#f43798"}, {"2", "#8acb2a"}, {"3", "#ecd42f"}, {"4", "#f23e44"}, {"5", "#b964dd"},
        {"6", "#F57D23"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pictures.size() << " pictures, first " << c.pictures[0]);
    // Every round needs a table keyed by names again and a log without the warnings of the round
    // before.
    Relaunch();
    OpenWithPictures(c.pictures);
    EXPECT_EQ(Effects().ColorCodes(), c.codes);
    // The text pairs move with the particle codes, key for key.
    std::vector<std::string> shaderKeys, codeKeys;
    // Only the keys are compared, to show that both tables were rekeyed by the same pictures.
    for (auto& [key, pair] : Effects().ShaderColors()) shaderKeys.push_back(key);
    for (auto& [key, code] : c.codes) codeKeys.push_back(key);
    EXPECT_EQ(shaderKeys, codeKeys);
    for (const std::string& name : c.warnedNames) {
      // A name without a colour is missed once in each of the two tables, so it gives two
      // different warnings, one of each.
      EXPECT_EQ(WarningsContaining(name + " color code not found for Particle System in AnimationManager"), 1);
      EXPECT_EQ(WarningsContaining(name + " color code not found for Text Renderer in AnimationManager"), 1);
    }
    if (c.warnedNames.empty()) {
      EXPECT_EQ(WarningsContaining("color code not found"), 0);
    }
  }
}

TEST_F(EffectSetup, TextPairOfAColourFollowsItsPicture) {
  // Red comes first here, so its pair has to be found under 0 and Blue's under 1, whatever their
  // order in the table.
  OpenWithPictures({"Red", "Blue"});
  const auto& pairs = Effects().ShaderColors();
  ASSERT_EQ(pairs.count("0"), 1u);
  ASSERT_EQ(pairs.count("1"), 1u);
  EXPECT_EQ(pairs.at("0").dark, "#520F0B");
  EXPECT_EQ(pairs.at("0").light, "#F33636");
  EXPECT_EQ(pairs.at("1").dark, "#004D76");
  EXPECT_EQ(pairs.at("1").light, "#00BDFD");
}

TEST_F(EffectSetup, WarningsAboutMissingColoursAreWrittenOnlyInDebugMode) {
  ScopedSwitch debug(Config::isDebug, false);
  OpenWithPictures({"blue"});
  // The lookup still fails as in debug mode and no key 0 appears; only the message is held back.
  EXPECT_EQ(Effects().ColorCodes().count("0"), 0u);
  EXPECT_FALSE(driver->GetLog().Contains("color code not found"));
}

TEST_F(EffectSetup, FewerThanSevenMatchEffectsAreWarnedAboutOnceAndTheGameStillStarts) {
  ScopedSwitch debug(Config::isDebug, true);
  // Six is one too few and must warn; seven is just enough and must not.
  for (size_t count : {6u, 7u}) {
    SCOPED_TRACE(testing::Message() << count << " match effects");
    Relaunch();
    OpenChangedGame([count](BoardManager&, AnimationManager& effects) { effects.matchEffects.resize(count); });
    EXPECT_EQ(WarningsContaining("At least 7 Match Effects should be given in AnimationManager"), count < 7 ? 1 : 0);
    // Three dealt blocks show that set-up ran on to the first deal in spite of the warning.
    EXPECT_EQ(driver->GetEngine().FindObjectsWithTag("Blocks").size(), 3u) << "the first deal happened";
  }
}

TEST_F(EffectSetup, HighScoreEmittersAreHiddenWhateverTheSceneStored) {
  OpenChangedGame([](BoardManager& board, AnimationManager& effects) {
    board.gameOverPanel->SetActive(true);
    // Switched on in the scene on purpose, so that finding them off proves set-up hides them.
    effects.particleHighScore1->gameObject->SetActive(true);
    effects.particleHighScore2->gameObject->SetActive(true);
  });
  EXPECT_FALSE(Effects().particleHighScore1->gameObject->ActiveSelf());
  EXPECT_FALSE(Effects().particleHighScore2->gameObject->ActiveSelf());
}

TEST(HelperSetColor, ReadsColourCodesAndYieldsTransparentBlackForOthers) {
  struct Case {
    std::string code;
    Color32 expected;
  };
  // A code needs the leading # and six hex digits in either case, and comes out opaque: f2, 3e, 44
  // is 242, 62, 68 with alpha 255. Anything else gives alpha 0, which tells a failed reading from
  // real black.
  const Case cases[] = {
      {"#f23e44", {242, 62, 68, 255}},
      {"#F57D23", {245, 125, 35, 255}},
      {"#0b520C", {11, 82, 12, 255}},
      {"f23e44", {0, 0, 0, 0}},
      {"#12345", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::SetColor(c.code).ToColor32(), c.expected) << "'" << c.code << "'";
}
