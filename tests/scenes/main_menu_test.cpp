/*
 * Plays the "Main" scene as a player would: the fixture's driver opens it, objects are found by
 * name and pressed, and time is advanced by hand. The checks then read the scene's name, the
 * played sounds, the stored integers and the alert stack. Panels and dialogs take time to open and
 * close, so the tests advance the clock between a press and a look at its result. The tutorial,
 * sound and music flags are statics that outlive a scene, which is why the fixture resets them
 * around the tests.
 */
#include "scenes/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "app/scenario/haptics_recorder.h"
#include "game_fixture.h"
#include "platform/clients/home_screen.h"
#include "scenes/game_assets.h"
#include "scenes/switch_row.h"
#include "shell/alert.h"
#include "shell/alert_var.h"
#include "shell/audio_manager.h"
#include "shell/config.h"

namespace {
// Remembers what the menu showed at the moment its scene went away.
struct LastSight : ComponentOf<LastSight> {
  // Both point at locals of the test, because this component goes away with its scene and cannot
  // be asked afterwards. They have to be set before the scene closes, as OnDestroy writes through
  // them.
  Vec3* playScale = nullptr;
  bool* isLoadingShown = nullptr;
  void OnDestroy() override {
    // GetComponent looks on this component's own object, so LastSight must be added to the object
    // that carries Main.
    Main* menu = gameObject->GetComponent<Main>();
    *playScale = menu->buttonPlay->localScale;
    *isLoadingShown = menu->panelLoading->ActiveSelf();
  }
};

class MainMenuTest : public GameTest {
 protected:
  MainMenuTest() { Config::takeTutorial = false; }
  ~MainMenuTest() override {
    // A test may end with the tutorial chosen or the sound switched off, and the next test in the
    // same process would start from that.
    Config::takeTutorial = false;
    AudioManager::isSFX = AudioManager::isMusic = true;
  }
  // Uses up 0.2 seconds of the scene's time, so the tests that measure the pulse from its start
  // open the scene themselves.
  void OpenMenu() {
    driver->OpenScene("Main");
    driver->Advance(0.2);
  }
  Engine& GetEngine() { return driver->GetEngine(); }
  SceneObject* Named(const std::string& name) { return GameProbe::FindObject(GetEngine(), name); }
  void Press(const std::string& name) { Finger(*driver).Click(Named(name)); }
  std::string SceneName() { return GetEngine().ActiveScene()->Name(); }
  // Counts from the last ClearPlayed and passes over other sounds, so a test clears the list just
  // before the press it wants to judge.
  int Clicks() {
    const auto& played = driver->Audio().Played();
    return int(std::count(played.begin(), played.end(), "click"));
  }
};
}  // namespace

TEST_F(MainMenuTest, BackKeyWithNoPanelOpenClicksOnceAndQuits) {
  OpenMenu();
  // Whatever opening the scene played or logged is dropped, so the checks below see the back key's
  // effects alone.
  driver->Audio().ClearPlayed();
  driver->GetLog().Clear();
  driver->PressBack();
  // Comparing the whole list also fails on a second click or on some other sound.
  EXPECT_EQ(driver->Audio().Played(), std::vector<std::string>{"click"});
  EXPECT_TRUE(GetEngine().IsQuitRequested());
  for (const Log::Line& line : driver->GetLog().Lines())
    EXPECT_EQ(line.level, Log::Level::Info) << "a back key is nothing wrong: " << line.message;
}

TEST_F(MainMenuTest, BackKeyWithAPanelOpenClosesThatPanelAndStays) {
  struct Case {
    std::string opener, panel;
  };
  // The menu is opened afresh in each round, so the second panel does not depend on how the first
  // one closed.
  for (const Case& c : {Case{"ButtonSettings", "PanelSettings"}, Case{"ButtonHowToPlay", "PanelHowToPlay"}}) {
    SCOPED_TRACE(c.panel);
    OpenMenu();
    Press(c.opener);
    driver->Advance(0.6);
    SceneObject* panel = Named(c.panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveSelf());
    // The panel's first child is what grows from 0 to 1, while the panel itself is switched active
    // or inactive. 0.6 seconds is long enough for either way to finish.
    EXPECT_FLOAT_EQ(panel->Child(0)->localScale.x, 1);
    driver->Audio().ClearPlayed();
    driver->PressBack();
    driver->Advance(0.6);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Child(0)->localScale.x, 0);
    EXPECT_EQ(Clicks(), 1);
    // With no panel open the same key quits, so this shows that the panel used up the press.
    EXPECT_FALSE(GetEngine().IsQuitRequested());
  }
}

TEST_F(MainMenuTest, PlayButtonPulsesEveryTwoSecondsAfterHalfASecond) {
  driver->OpenScene("Main");
  SceneObject* play = Named("ButtonPlay");
  ASSERT_NE(play, nullptr);
  struct Sample {
    double at;
    float scale;
  };
  // Sample times count from the scene's opening but Advance takes a step, so the second wait is 1
  // - 0.45 = 0.55.
  double now = 0;
  // The first sample falls before the pulse starts at 0.5. If shrinking and growing ease alike,
  // the figures mean a travel of 0.1 that is three quarters done at half time: 1 - 0.075 = 0.925
  // on the way down, 0.9 + 0.075 = 0.975 on the way up.
  for (Sample s : {Sample{0.45, 1}, Sample{1, 0.925f}, Sample{2, 0.975f}, Sample{3, 0.925f}, Sample{4, 0.975f}}) {
    driver->Advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(play->localScale.x, s.scale, 0.004) << s.at;  // half-way: shrinking, then growing
  }
}

TEST_F(MainMenuTest, PlayButtonStopsThePulseWhereItStandsShowsLoadingAndLoadsGame) {
  driver->OpenScene("Main");
  Vec3 lastScale;
  bool isLoadingShown = false;
  ASSERT_NE(Named("Main"), nullptr);
  auto* sight = Named("Main")->AddComponent<LastSight>();
  sight->playScale = &lastScale, sight->isLoadingShown = &isLoadingShown;
  driver->Advance(1);  // half-way into the first shrink
  SceneObject* play = Named("ButtonPlay");
  ASSERT_NE(play, nullptr);
  // The click is split into press and release so that the scale can be read between them, with no
  // time passing before the scene changes.
  driver->PointerDown(play->WorldPosition());
  Vec3 scaleAtClick = play->localScale;
  // Keeps the later comparison honest: a scale of 1 or a fully shrunk one could match without the
  // pulse having been stopped midway.
  ASSERT_LT(scaleAtClick.x, 0.99f);
  ASSERT_GT(scaleAtClick.x, 0.91f);
  driver->Audio().ClearPlayed();
  driver->PointerUp(play->WorldPosition());
  // The release has already changed the scene, so from here on only the copies are read, not the
  // play button.
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_EQ(lastScale, scaleAtClick);
  EXPECT_TRUE(isLoadingShown);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Config::takeTutorial);
}

TEST_F(MainMenuTest, TutorialWithoutASavedGameStartsAtOnce) {
  struct Case {
    const char* name;
    bool isScoreStored;
  };
  // The round without a key has to come first, because the second one writes the key.
  for (const Case& c : {Case{"no key", false}, Case{"score 0", true}}) {
    SCOPED_TRACE(c.name);
    // The round before leaves the flag true, which would let the check below pass by itself.
    Config::takeTutorial = false;
    if (c.isScoreStored) StoreNow().SetInt("previousScore", 0);
    OpenMenu();
    Press("ButtonTutorial");
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_TRUE(Config::takeTutorial);
    EXPECT_TRUE(Alert::alertStack.empty());
  }
}

TEST_F(MainMenuTest, TutorialWithASavedGameAsksFirst) {
  struct Case {
    std::string answer;  // a button label, or "back"
    std::string scene;
    bool takesTutorial;
    int savedScore;  // what the store keeps afterwards
  };
  // Ok leads into the tutorial, which wipes the saved game as the dialog warns.
  const Case cases[] = {{"Ok", "Game", true, 0}, {"Cancel", "Main", false, 120}, {"back", "Main", false, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Config::takeTutorial = false;
    // Written again in each round, since answering Ok leaves the score at 0.
    StoreNow().SetInt("previousScore", 120);
    OpenMenu();
    Press("ButtonTutorial");
    driver->Advance(0.6);
    // The dialog is reached through the top of the stack, so the test must stop here if the stack
    // is empty.
    ASSERT_EQ(Alert::alertStack.size(), 1u);
    AlertVar& dialog = *Alert::alertStack.back()->alertVar;
    EXPECT_EQ(dialog.textTitle->text, "Be Sure!");
    EXPECT_EQ(dialog.textDescription->text, "Your last saved game will be wipe out!");
    SceneObject* holder = dialog.buttonHolder;
    ASSERT_EQ(holder->ChildCount(), 2);
    EXPECT_EQ(holder->Child(0)->GetComponentInChildren<Text>()->text, "Ok");
    EXPECT_EQ(holder->Child(1)->GetComponentInChildren<Text>()->text, "Cancel");
    const Sprite* ok = holder->Child(0)->GetComponent<Image>()->sprite;
    const Sprite* cancel = holder->Child(1)->GetComponent<Image>()->sprite;
    EXPECT_NE(ok->color, cancel->color) << "the choice that wipes the game looks unlike the safe one";

    if (c.answer == "back")
      driver->PressBack();
    else
      Finger(*driver).Click(holder->Child(c.answer == "Ok" ? 0 : 1));
    driver->Advance(0.5);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(Config::takeTutorial, c.takesTutorial);
    EXPECT_FALSE(Alert::isAlertShown);
    // The back key answers the dialog like Cancel and must not reach the menu, where it would
    // quit.
    EXPECT_FALSE(GetEngine().IsQuitRequested());
    // The default is 0, so a removed key and a stored 0 both count as wiped.
    EXPECT_EQ(StoreNow().GetInt("previousScore", 0), c.savedScore);
  }
}

TEST_F(MainMenuTest, SettingsSwitchesChangeTheStoredSettingsWhenTheMenuCameFromTheGameScreen) {
  OpenGame();  // the audio manager is placed in the game screen
  driver->PressBack();
  ASSERT_EQ(SceneName(), "Main");
  driver->Advance(0.2);
  Press("ButtonSettings");
  driver->Advance(0.6);
  Press("ToggleMusic");
  Press("ToggleSound");
  // The default is the opposite of the expected value, so a key that was never written fails the
  // check.
  EXPECT_EQ(StoreNow().GetInt("_isMusic", 1), 0);
  EXPECT_EQ(StoreNow().GetInt("_isSFX", 1), 0);
  EXPECT_FALSE(AudioManager::isMusic);
  EXPECT_FALSE(AudioManager::isSFX);
  driver->Step();
  ASSERT_NE(Named("ToggleMusic"), nullptr);
  EXPECT_EQ(Named("ToggleMusic")->GetComponentInChildren<SwitchLook>()->stateText->text, "OFF");
}

TEST_F(MainMenuTest, MenuShowsTheBestScoreAsStored) {
  // 0 must be written out and not left blank, and 1234 appears without the thousands separator
  // that the statistics panel uses.
  for (int best : {0, 1234}) {
    StoreNow().SetInt("bestScore", best);
    OpenMenu();
    ASSERT_NE(Named("BestScore"), nullptr);
    EXPECT_EQ(Named("BestScore")->GetComponent<Text>()->text, std::to_string(best));
  }
}

TEST_F(MainMenuTest, BlockPatternsSwitchIsStoredAndMarksEveryBlockColourDistinctly) {
  OpenMenu();
  ASSERT_NE(Named("ToggleBlockPatterns"), nullptr);
  ASSERT_FALSE(Named("ToggleBlockPatterns")->GetComponent<Toggle>()->isOn) << "off on a fresh install";
  Press("ButtonSettings");
  driver->Advance(0.6);
  driver->Audio().ClearPlayed();
  Press("ToggleBlockPatterns");
  EXPECT_EQ(StoreNow().GetInt("_isBlockPatterns", 0), 1);
  EXPECT_EQ(Clicks(), 1);

  // The next start reads it back: the switch shows it and the game's blocks wear the marks.
  Relaunch();
  OpenMenu();
  ASSERT_NE(Named("ToggleBlockPatterns"), nullptr);
  EXPECT_TRUE(Named("ToggleBlockPatterns")->GetComponent<Toggle>()->isOn);
  OpenGame();
  std::set<Sprite::Mark> marks;
  // A set drops duplicates, so its size equals the number of colours just when no two share a
  // mark. One of them could still be None, hence the separate check.
  for (const Sprite* color : Board().colors) marks.insert(color->mark);
  EXPECT_EQ(marks.size(), Board().colors.size()) << "one mark per colour, none left plain";
  EXPECT_FALSE(marks.contains(Sprite::Mark::None));
  ASSERT_NE(HolderBlock(0), nullptr);
  // Kept across the return to the menu, where the last check reads the mark again, so the sprite
  // has to outlive the block that showed it.
  const Sprite* held = HolderBlock(0)->GetComponentInChildren<Image>()->sprite;
  EXPECT_NE(held->mark, Sprite::Mark::None) << "holder blocks show the picture that carries the mark";

  driver->OpenScene("Main");
  driver->Advance(0.2);
  Press("ButtonSettings");
  driver->Advance(0.6);
  Press("ToggleBlockPatterns");
  EXPECT_EQ(StoreNow().GetInt("_isBlockPatterns", 1), 0);
  EXPECT_EQ(held->mark, Sprite::Mark::None) << "switching off takes the marks away at once";
}

namespace {
// Having steps to tell is what brings the ButtonInstallHint row into the panel.
class TabHomeScreen : public HomeScreen {
 public:
  std::string ManualSteps() override { return "Tap Share, then Add to Home Screen."; }
};
}  // namespace

// The panel offers what the device has: a Vibration switch only where a
// pattern buzzes, the home-screen steps only where the player must take them
// by hand; the rows stand evenly, with no gap where one is left out.
TEST_F(MainMenuTest, SettingsOfferOnlyWhatTheDeviceHasInEvenRows) {
  struct Case {
    const char* device;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<HomeScreen> homeScreen;
    std::vector<std::string> rows;
  };
  // Each case changes one client from the case before: first the haptics, then the home screen. An
  // added row can thus be put down to that client.
  const Case cases[] = {
      {"a desktop: no motor, installed", MakeNoHaptics(), MakeInstalledHomeScreen(),
       {"ToggleSound", "ToggleMusic", "ToggleBlockPatterns"}},
      {"a phone's installed app", std::make_shared<HapticsRecorder>(), MakeInstalledHomeScreen(),
       {"ToggleSound", "ToggleMusic", "ToggleVibration", "ToggleBlockPatterns"}},
      {"a phone's browser tab with no prompt", std::make_shared<HapticsRecorder>(),
       std::make_shared<TabHomeScreen>(),
       {"ToggleSound", "ToggleMusic", "ToggleVibration", "ToggleBlockPatterns", "ButtonInstallHint"}},
  };
  // Listed from top to bottom; the filtered rows keep this order, and the height checks rely on
  // it.
  const std::vector<std::string> offered{"ToggleSound", "ToggleMusic", "ToggleVibration", "ToggleBlockPatterns",
                                         "ButtonInstallHint"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Relaunch();
    // The clients go in after the relaunch and before the menu opens, so that the panel is made
    // for this case's device.
    GetEngine().clients.haptics = c.haptics;
    GetEngine().clients.homeScreen = c.homeScreen;
    OpenMenu();
    Press("ButtonSettings");
    driver->Advance(0.6);
    std::vector<std::string> rows;
    for (const std::string& name : offered)
      if (Named(name)) rows.push_back(name);
    ASSERT_EQ(rows, c.rows);
    SceneObject* panel = Named("PanelSettings")->Child(0);
    float top = panel->size.y / 2;
    // Holds the title first, then the rows, then the close button. Heights grow upwards from the
    // panel's middle, so the values must fall along the list.
    std::vector<float> heights;
    for (auto& child : panel->Children())
      if (child->Name() == "Title") heights.push_back(child->localPosition.y);
    ASSERT_EQ(heights.size(), 1u);
    for (const std::string& name : rows) heights.push_back(Named(name)->localPosition.y);
    heights.push_back(Named("ButtonCloseSettings")->localPosition.y);
    // The gap between the first two rows is the measure for the others. The bounds leave out the
    // gaps next to the title and the close button, which may differ: three rows give five heights,
    // and i runs over 2 and 3.
    for (size_t i = 2; i + 1 < heights.size(); ++i)
      EXPECT_FLOAT_EQ(heights[i - 1] - heights[i], heights[1] - heights[2]) << rows[i - 1];
    EXPECT_LT(heights.front(), top);
    EXPECT_GT(heights.back(), -top);
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i - 1] - heights[i], 130) << "no overlap, row " << i;
  }
}
