/*
 * Shares from the menu, the game over panel and a daily game on a headless device, and checks the
 * picture file, the texts, the reports and the toasts that result. The fixture gives each test its
 * own temporary folder with packaged assets and a data folder, and replaces the share sheet,
 * analytics and link opener with recorders that outlive a relaunch. A share writes its picture
 * into the data folder and hands that path to the sheet, whose answer becomes the toast. The rate
 * dialog's tests drive one stored count of game starts, which also records that the player has
 * rated.
 */
#include "services/share_lib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/scenario/analytics_recorder.h"
#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "effects/share_picture.h"
#include "platform/clients/share_sheet.h"
#include "platform/headless/headless_driver.h"
#include "scenes/game_content.h"
#include "shell/alert_var.h"
#include "shell/calendar_day.h"
#include "shell/daily_game.h"

namespace {
// Reads in binary mode so that line ends inside a picture are not translated. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes can be read back as soon as this returns.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Stands in for the packaged picture: the share copies bytes, it never decodes them.
void WritePackagedPicture(const std::filesystem::path& assets) {
  // The explicit length takes exactly the 8 bytes of the PNG signature; the readable text after it
  // lets a test tell this picture from another.
  WriteAll(assets / Config::shareImageName, std::string("\x89PNG\r\n\x1a\n", 8) + "packaged picture");
}

// The level must match exactly, while the text may stand anywhere in the message, so a warning
// never satisfies a check for an error.
bool Logged(const Log& log, Log::Level level, const std::string& part) {
  for (const Log::Line& line : log.Lines())
    if (line.level == level && line.message.find(part) != std::string::npos) return true;
  return false;
}

struct SharedFile {
  std::filesystem::path file;
  std::string subject, text;
};

// Keeps every share and never answers by itself, so a test decides when, or whether, the game
// hears back. The two lists grow together: answers[0] belongs to shares[0].
class RecordingShareSheet : public ShareSheet {
 public:
  void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             Told told) override {
    shares.push_back({file, subject, text});
    answers.push_back(std::move(told));
  }
  std::vector<SharedFile> shares;
  std::vector<Told> answers;  // each share's, for the test to call when its sheet would
};

// One device with its packaged assets (holding a share picture) and its data
// folder; links, reports and shares are recorded.
class ShareTest : public ::testing::Test {
 protected:
  ShareTest() {
    std::random_device source;
    // The random number keeps test runs that share the temporary folder out of each other's files.
    root = std::filesystem::temp_directory_path() / ("tessarune-share-" + std::to_string(source()));
    assets = root / "assets";
    std::filesystem::create_directories(assets);
    WritePackagedPicture(assets);
    Launch();
  }
  // The driver goes first, so that nothing it does while shutting down meets a folder that has
  // already been removed.
  ~ShareTest() override {
    driver.reset();
    std::filesystem::remove_all(root);
  }

  // Starts the app again on the same data folder, so stored values and the copied picture carry
  // over. The old driver is destroyed before the new one is made, so two never work on that folder
  // together. The recorders belong to the fixture and keep what earlier launches sent.
  void Launch() {
    driver.reset();
    HeadlessDriver::Options options;
    options.dataFolder = root / "data";
    options.assetsFolder = assets;
    options.seed = 7;
    driver = std::make_unique<HeadlessDriver>(options);
    Engine& engine = driver->GetEngine();
    engine.clients.analytics = recorder;
    engine.clients.shareSheet = sheet;
    // Returning true tells the game that the page opened; nothing leaves the test.
    engine.linkOpener = [this](const std::string& url) {
      links.push_back(url);
      return true;
    };
    RegisterGameContent(engine);
  }
  void Open(const std::string& scene) {
    driver->OpenScene(scene);
    driver->Advance(1);
  }

  SceneObject* Control(const std::string& name) { return GameProbe::FindObject(driver->GetEngine(), name); }
  void Press(const std::string& name) { Finger(*driver).Click(Control(name)); }
  // A share that draws no picture of its own: the packaged one goes.
  void SharePackaged() { ShareLib::Instance()->DoShare("Main Menu"); }
  // Takes the recorder's reports, those with other names included, so ask once for each stretch of
  // play. A bare TakeReports drops what came before in the same way.
  std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> froms;
    for (const Json& report : recorder->TakeReports())
      if (report.value("event", "") == name) froms.push_back(report["value"]);
    return froms;
  }
  // Counts the clicks since the last call and then clears the list of sounds. Tests also call it
  // without using the result, just to start from zero.
  int Clicks() {
    int count = 0;
    for (const std::string& sound : driver->Audio().Played()) count += sound == "click";
    driver->Audio().ClearPlayed();
    return count;
  }
  // The packaged picture and the drawn cards both end up under this one name, so its bytes tell
  // which of them was shared last.
  std::filesystem::path SharedCopy() const { return root / "data" / Config::shareImageName; }

  std::filesystem::path root;
  std::filesystem::path assets;
  std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
  std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
  std::vector<std::string> links;
  std::unique_ptr<HeadlessDriver> driver;
};
}  // namespace

TEST_F(ShareTest, FirstShareCopiesThePictureOnceAndEveryShareSendsThatCopy) {
  Open("Main");
  std::string packaged = ReadAll(assets / Config::shareImageName);
  SharePackaged();
  // A packaged share reaches the sheet only in a later frame, so each one is followed by a step
  // before the sheet is read.
  driver->Step();
  ASSERT_EQ(sheet->shares.size(), 1u);
  EXPECT_EQ(sheet->shares[0].file, SharedCopy());
  EXPECT_EQ(sheet->shares[0].subject, "Play this Game - Tessarune");
  EXPECT_EQ(sheet->shares[0].text, Config::shareBody);
  EXPECT_EQ(ReadAll(SharedCopy()), packaged);

  // Changing the source makes a second copy visible: if the share copied again, the file in the
  // data folder would hold this text.
  WriteAll(assets / Config::shareImageName, "a newer picture");
  SharePackaged();
  driver->Step();
  ASSERT_EQ(sheet->shares.size(), 2u);
  EXPECT_EQ(sheet->shares[1].file, SharedCopy());
  EXPECT_EQ(ReadAll(SharedCopy()), packaged) << "the copy is made once";
  EXPECT_EQ(Events("share"), (std::vector<std::string>{"Main Menu", "Main Menu"}));
}

TEST_F(ShareTest, TwoTapsInOneFrameMakeOneShareOneReportOneSound) {
  Open("Main");
  Clicks();
  Vec2 at = driver->ToScreen(Control("ButtonShare")->WorldPosition());
  Input& input = driver->GetEngine().GetInput();
  // All four pointer events are queued before any frame runs, so both taps arrive in the same
  // frame. Finger is not used here, because it steps the driver between press and release.
  for (int tap = 0; tap < 2; ++tap) {
    input.QueuePointer(Input::PointerPhase::Down, at);
    input.QueuePointer(Input::PointerPhase::Up, at);
  }
  driver->Step(2);
  EXPECT_EQ(sheet->shares.size(), 1u);
  EXPECT_EQ(Events("share"), (std::vector<std::string>{"Main Menu"}));
  EXPECT_EQ(Clicks(), 1);

  SharePackaged();  // the sheet has opened: the next share goes ahead
  driver->Step();
  EXPECT_EQ(sheet->shares.size(), 2u);
}

TEST_F(ShareTest, MissingPackagedPictureSharesNothingAndTheNextShareMayTryAgain) {
  std::filesystem::remove(assets / Config::shareImageName);
  Open("Main");
  SharePackaged();
  driver->Step();
  EXPECT_TRUE(sheet->shares.empty());
  // A failed copy must leave no file behind, since a later share would take it for the finished
  // copy and send it.
  EXPECT_FALSE(std::filesystem::exists(SharedCopy()));
  EXPECT_TRUE(Logged(driver->GetLog(), Log::Level::Error, "Packaged asset not found or unreadable"));
  EXPECT_EQ(Events("share"), (std::vector<std::string>{"Main Menu"})) << "reported when the share starts";

  // Only the file comes back, with no relaunch, so this share succeeds only if the failed one
  // didn't leave sharing marked as busy.
  WritePackagedPicture(assets);
  SharePackaged();
  driver->Step();
  EXPECT_EQ(sheet->shares.size(), 1u);
}

TEST_F(ShareTest, WithoutASheetTheLogSaysSharingIsNotAvailableAfterTheCopy) {
  driver->GetEngine().clients.shareSheet = MakeUnavailableShareSheet(driver->GetLog());
  Open("Main");
  SharePackaged();
  driver->Step();
  // The picture is copied before the sheet is asked, so it exists even where the sheet can do
  // nothing with it.
  EXPECT_TRUE(std::filesystem::exists(SharedCopy()));
  EXPECT_TRUE(Logged(driver->GetLog(), Log::Level::Warning, "Sharing is not available here"));
}

TEST_F(ShareTest, DesktopShareCopiesTheTextWithItsLinkAndAToastSaysWhatHappened) {
  for (bool hasClipboard : {true, false}) {
    SCOPED_TRACE(hasClipboard ? "clipboard" : "no clipboard");
    // A new launch for each pass gives an empty log and no toast left from the pass before; the
    // copied picture stays in the data folder.
    Launch();
    std::string clipboard;
    // Behaves as the sheet expects of a clipboard: it returns whether the text was taken, and on
    // failure fills in the problem and leaves the clipboard as it was.
    auto copy = [&](const std::string& text, std::string& problem) {
      if (!hasClipboard) problem = "no display";
      else clipboard = text;
      return hasClipboard;
    };
    driver->GetEngine().clients.shareSheet = std::make_shared<ClipboardShareSheet>(copy, driver->GetLog());
    Open("Main");
    SharePackaged();
    driver->Step();
    EXPECT_EQ(clipboard, hasClipboard ? Config::shareBody : "");
    EXPECT_TRUE(clipboard.empty() || clipboard.ends_with(Config::appLink)) << clipboard;
    EXPECT_TRUE(std::filesystem::exists(SharedCopy()));
    SceneObject* toast = Control("Message");
    ASSERT_NE(toast, nullptr) << "the player is told";
    EXPECT_EQ(toast->GetComponentInChildren<Text>()->text,
              hasClipboard ? "Link copied · picture saved" : "Could not copy the link · picture saved");
    EXPECT_EQ(Logged(driver->GetLog(), Log::Level::Warning, "Could not put the share text on the clipboard: no display"),
              !hasClipboard);
  }
}

// A browser's clipboard answers some frames later; the toast waits for it.
TEST_F(ShareTest, ASheetThatAnswersLaterGetsItsToastOnlyThen) {
  Open("Main");
  Press("ButtonShare");
  // A whole second goes by without an answer, so a toast shown on a guess would be up by now.
  driver->Advance(1);
  ASSERT_EQ(sheet->answers.size(), 1u);
  EXPECT_EQ(Control("Message"), nullptr) << "nothing is said before the sheet answers";
  sheet->answers[0]("Link copied");
  driver->Step();
  SceneObject* toast = Control("Message");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<Text>()->text, "Link copied");
}

TEST(FetchPackagedAsset, CopiesOnlyAnAbsolutePlainFile) {
  std::random_device source;
  auto folder = std::filesystem::temp_directory_path() / ("tessarune-fetch-" + std::to_string(source()));
  std::filesystem::create_directories(folder);
  WriteAll(folder / "packaged.png", "picture bytes");
  struct Case {
    std::string source;
    bool isCopied;
    std::string logged;
  };
  // One source that works and one for each way to be refused: an address inside a package, a path
  // that is not absolute, and an absolute path with no file. Each refusal has its own message, so
  // the log shows which rule applied.
  const Case cases[] = {
      {(folder / "packaged.png").string(), true, ""},
      {"jar:file:///data/app/base.apk!/assets/share.png", false, "by web request is not available here"},
      {"share.png", false, "packaged assets folder is not known"},
      {(folder / "absent.png").string(), false, "not found or unreadable"},
  };
  for (const Case& c : cases) {
    Log log;
    std::filesystem::path destination = folder / "copy.png";
    // Removes the copy of the case before, so that the existence check speaks only for this one.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(destination);
    EXPECT_EQ(FetchPackagedAsset(c.source, destination, log), c.isCopied) << c.source;
    EXPECT_EQ(std::filesystem::exists(destination), c.isCopied) << c.source;
    if (c.isCopied) {
      EXPECT_EQ(ReadAll(destination), "picture bytes");
    } else {
      EXPECT_TRUE(Logged(log, Log::Level::Error, c.logged)) << c.source;
    }
    // The .part name is where an unfinished copy would show, and none may remain after success or
    // refusal.
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.png.part")) << c.source;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(ShareTest, MenuLinkButtonsOpenTheirPagesAndOnlyRateIsReported) {
  Open("Main");
  struct Case {
    std::string button, link;
    std::vector<std::string> rateEvents;
  };
  const Case cases[] = {
      {"ButtonRateUs", Config::appLink, {"Main Menu"}},
      {"ButtonPrivacy", Config::appPrivacyLink, {}},
      {"ButtonMoreGames", "https://tessarune.example/more-games?ref=tessarune-2", {}},
  };
  for (const Case& c : cases) {
    // Links, sounds and reports are all emptied before the press, so what follows belongs to this
    // button alone.
    links.clear();
    Clicks();
    recorder->TakeReports();
    Press(c.button);
    EXPECT_EQ(links, std::vector<std::string>{c.link}) << c.button;
    EXPECT_EQ(Events("rate_us"), c.rateEvents) << c.button;
    EXPECT_EQ(Clicks(), 1) << c.button;
  }
  EXPECT_EQ(driver->GetEngine().GetStore().GetInt("gamePlayed", 0), 0) << "rating from the menu does not stop the dialog";
}

// The rate dialog over the game screen.
class RateDialog : public ShareTest {
 protected:
  // Past the tutorial, which never asks for a rating.
  RateDialog() { driver->GetEngine().GetStore().SetInt("isTutorial", 1); }
  // One game-screen start; true when it opened the rate dialog.
  bool StartGame() {
    Open("Game");
    // Any open dialog counts here; the test for the eleventh start checks that it is the rating
    // one.
    return !Alert::alertStack.empty();
  }
  int GamePlayed() { return driver->GetEngine().GetStore().GetInt("gamePlayed", 0); }
  bool IsDealt() { return BoardManager::Instance()->HolderBlock(0) != nullptr; }
  // Presses and lets go of the dialog's button, each in a frame of its own;
  // `answered` looks at what the release's frame did, before the dialog closes.
  void PressDialog(const std::string& label, const std::function<void()>& answered = {}) {
    // Finds the button by its text, not by its place in the dialog. A label that no button carries
    // presses nothing, and the checks after the call then fail.
    for (SceneObject* button : GameProbe::DialogButtons(*Alert::alertStack.back()))
      if (button->GetComponentInChildren<Text>(true)->text == label) Finger(*driver).Click(button);
    if (answered) answered();
    driver->Advance(1);
  }
};

TEST_F(RateDialog, FreshInstallAsksFirstAtTheEleventhStart) {
  for (int start = 1; start <= 10; ++start) {
    ASSERT_FALSE(StartGame()) << start;
    EXPECT_EQ(GamePlayed(), start);
    EXPECT_TRUE(IsDealt()) << start;
  }
  ASSERT_TRUE(StartGame());
  // The start that asks is also the first of the next round: starts 1 to 10 store 1 to 10, and the
  // eleventh asks and stores 1.
  EXPECT_EQ(GamePlayed(), 1);
  const Alert& alert = *Alert::alertStack.back();
  EXPECT_EQ(alert.alertVar->textTitle->text, "Rate Us");
  EXPECT_EQ(alert.alertVar->textDescription->text, "Please support us by Rating 5 Star!");
  std::vector<std::string> labels;
  for (SceneObject* button : GameProbe::DialogButtons(alert))
    labels.push_back(button->GetComponentInChildren<Text>(true)->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Rate Now", "Later"}));
  EXPECT_FALSE(IsDealt()) << "the game waits for the player's answer";
  EXPECT_TRUE(BoardManager::Instance()->isPaused) << "the board is frozen under the dialog";
}

TEST_F(RateDialog, LaterOrTheBackKeyStartsTheGameAndTheDialogReturnsTenStartsLater) {
  for (bool isBackKey : {false, true}) {
    // Puts the count where ten starts would have left it, so the very next start asks.
    driver->GetEngine().GetStore().SetInt("gamePlayed", Config::gameNoToShowRatePanel);
    ASSERT_TRUE(StartGame());
    if (isBackKey) {
      driver->PressBack();
      driver->Advance(1);
    } else {
      PressDialog("Later");
    }
    EXPECT_TRUE(Alert::alertStack.empty());
    EXPECT_TRUE(IsDealt()) << isBackKey;
    EXPECT_FALSE(BoardManager::Instance()->isPaused) << isBackKey;
    EXPECT_TRUE(links.empty()) << isBackKey;
    EXPECT_TRUE(Events("rate_us").empty()) << isBackKey;
    // The dialog's own start counted as 1, so nine more, numbered 2 to 10, pass without it and the
    // one after them asks.
    for (int start = 2; start <= 10; ++start) ASSERT_FALSE(StartGame()) << start;
    ASSERT_TRUE(StartGame()) << "the tenth start after the dialog";
    PressDialog("Later");
  }
}

TEST_F(RateDialog, RateNowStartsTheGameOpensTheMarketPageAndNeverAsksAgain) {
  driver->GetEngine().GetStore().SetInt("gamePlayed", Config::gameNoToShowRatePanel);
  ASSERT_TRUE(StartGame());
  recorder->TakeReports();
  // A browser opens a page only inside the handler of the tap that asked for
  // it, and the page answers a release with a frame there: the link goes in
  // the release's frame, not after the dialog's close motion.
  PressDialog("Rate Now", [this] { EXPECT_EQ(links, std::vector<std::string>{Config::appLink}); });
  EXPECT_TRUE(IsDealt());
  EXPECT_FALSE(BoardManager::Instance()->isPaused);
  EXPECT_EQ(links, std::vector<std::string>{Config::appLink});
  EXPECT_EQ(Events("rate_us"), std::vector<std::string>{"Rate Panel"});
  // The same stored number that counts starts also holds the mark for a player who has rated, so
  // no second key has to agree with it.
  EXPECT_EQ(GamePlayed(), ShareLib::RATED);
  // Two full rounds and one start more, so a count that began again from zero would have asked at
  // least once by the end.
  for (int start = 1; start <= 2 * Config::gameNoToShowRatePanel + 1; ++start) ASSERT_FALSE(StartGame()) << start;
  EXPECT_EQ(GamePlayed(), ShareLib::RATED);
}

TEST_F(ShareTest, TheMenuSharesACardOfTheBestScoreAndTheEmblem) {
  driver->GetEngine().GetStore().SetInt("bestScore", 1234);
  Open("Main");
  // Asked for in the release's own frame, as a browser's share sheet and
  // clipboard allow only inside the tap's handler.
  Press("ButtonShare");
  // No step stands between the press and this check, so a share that waited for the next frame
  // would fail here.
  ASSERT_EQ(sheet->shares.size(), 1u);
  std::vector<uint8_t> card = ShareCardPng({"BEST", 1234, std::nullopt});
  // Compares whole files, which works only as long as the same score and label draw the same bytes
  // every time.
  EXPECT_EQ(ReadAll(SharedCopy()), std::string(card.begin(), card.end())) << "drawn afresh, not the packaged one";
  EXPECT_EQ(Events("share"), std::vector<std::string>{"Main Menu"});
}

TEST_F(ShareTest, TheGameOverPanelSharesThisGamesScoreAndBoard) {
  driver->GetEngine().GetStore().SetInt("isTutorial", 1);  // taken already
  Open("Game");
  ASSERT_TRUE(Finger(*driver).Drag(0, 0, 0));
  driver->Advance(1);
  BoardManager& board = *BoardManager::Instance();
  ASSERT_GT(board.score, 0);
  std::vector<std::string> rows;
  for (int r = 0; r < BOARD_SIDE; ++r) {
    std::string row;
    // One character for each cell: a filled cell gives its colour number as a digit and an empty
    // one a dot, so a row that starts with an empty cell and then colour 3 reads ".3".
    for (int c = 0; c < BOARD_SIDE; ++c) row += board.IsCellFilled(r, c) ? char('0' + board.CellColor(r, c)) : '.';
    rows.push_back(row);
  }
  // The panel's own button, as the end of a game shows it.
  Control("ButtonGameOverShare")->GetComponent<Button>()->Click();
  driver->Step();
  ASSERT_EQ(sheet->shares.size(), 1u);
  std::vector<uint8_t> card = ShareCardPng({"SCORE", board.score, rows});
  EXPECT_EQ(ReadAll(SharedCopy()), std::string(card.begin(), card.end()));
  // Without this the comparison above would also pass if the card ignored its rows, since both
  // sides are drawn by the same function.
  EXPECT_NE(card, ShareCardPng({"SCORE", board.score, std::nullopt})) << "the board shows on the card";
  EXPECT_EQ(sheet->shares[0].text, Config::ShareBodyWithScore(board.score));
  EXPECT_NE(sheet->shares[0].text.find("I scored " + std::to_string(board.score) + " in Tessarune!"), std::string::npos);
  EXPECT_EQ(Events("share"), std::vector<std::string>{"Game Over"});
}

TEST_F(ShareTest, ADailyGamesShareSaysTheDayAndTheScoreAndLinksToThatDaysBoard) {
  const CalendarDay day{2027, 1, 4};
  Today::Set(day);
  // The day and the request to open it must both be set before the scene opens, because the screen
  // reads them as it starts.
  DailyGame::opening = day;
  driver->GetEngine().GetStore().SetInt("isTutorial", 1);
  Open("Game");
  // The screen has read both: the process-wide switches go back at once, whatever follows.
  DailyGame::opening.reset();
  Today::Set(std::nullopt);
  ASSERT_TRUE(Finger(*driver).Drag(0, BOARD_SIDE / 2, BOARD_SIDE / 2));
  driver->Advance(1);
  BoardManager& board = *BoardManager::Instance();
  ASSERT_GT(board.score, 0);
  Control("ButtonGameOverShare")->GetComponent<Button>()->Click();
  driver->Step();
  ASSERT_EQ(sheet->shares.size(), 1u);
  // The day is written in two ways: plainly in the text, and padded to two digits in the link.
  // With a score of 12 the text begins "Daily 4 January: 12" and the link ends in
  // "?daily=2027-01-04".
  EXPECT_EQ(sheet->shares[0].text, "Daily 4 January: " + std::to_string(board.score) + " " + Config::appLink +
                                       "?daily=2027-01-04");
  std::vector<uint8_t> card = ShareCardPng({"Daily 4 January", board.score, board.ShownRows(), false});
  EXPECT_EQ(ReadAll(SharedCopy()), std::string(card.begin(), card.end())) << "the card shows the day";
  EXPECT_EQ(Events("share"), std::vector<std::string>{"Daily Game Over"});
}
