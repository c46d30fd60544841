/*
 * Opens dialogs over a running game and checks the order in which callbacks, button actions and
 * animations take effect. A test calls Alert::Show, advances the driver until the dialog has
 * opened, presses a button or the back key, then advances again so that the closing can run.
 * Callbacks and actions append to one shared event list, which is compared as a whole, so a wrong
 * order fails as surely as a missing event. The open dialogs and the shown flag are static members
 * of Alert, which the tests read directly. A second fixture has no game screen and checks that a
 * refused dialog leaves no trace.
 */
#include "shell/alert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/finger.h"
#include "game_fixture.h"
#include "shell/alert_var.h"
#include "shell/config.h"

namespace {
// Level and whole text must both match, so the right message at the wrong level counts as not
// logged.
bool Logged(const Log& log, Log::Level level, const std::string& message) {
  for (const Log::Line& line : log.Lines())
    if (line.level == level && line.message == message) return true;
  return false;
}

// Ignores the level, unlike Logged: each equal message adds one, since the comparison converts to
// 0 or 1.
int CountLogged(const Log& log, const std::string& message) {
  int count = 0;
  for (const Log::Line& line : log.Lines()) count += line.message == message;
  return count;
}

// Dialogs opened over the real game screen, recording what their callbacks
// and actions saw, in order.
class AlertTest : public GameTest {
 protected:
  AlertTest() { OpenGame(); }

  // The name is captured by value because the argument is usually a temporary, gone long before
  // the dialog calls back. Recorder("first") called with true records "first paused".
  CallbackDelegate Recorder(const std::string& name) {
    return [this, name](bool isPause) { events.push_back(name + (isPause ? " paused" : " resumed")); };
  }
  ButtonDelegate Action(const std::string& name) {
    return [this, name] { events.push_back(name); };
  }
  // Needs at least one open dialog, as back() on an empty stack is undefined. The reference does
  // not keep the dialog alive, so tests that look at one after it starts closing hold a shared_ptr
  // instead.
  Alert& Top() { return *Alert::alertStack.back(); }
  SceneObject* Panel(Alert& alert) { return alert.alertVar->panelAlert; }
  SceneObject* ButtonOf(Alert& alert, int index) { return alert.alertVar->buttonHolder->Child(index); }
  std::string LabelOf(SceneObject* button) { return button->GetComponentInChildren<Text>(true)->text; }
  void Click(SceneObject* control) { Finger(*driver).Click(control); }

  std::vector<std::string> events;
};
}  // namespace

TEST_F(AlertTest, BackKeyPressesTheButtonAtTheBackIndexLikeCancel) {
  Alert::Show("No Internet", "Please check your internet connection!", 1, Recorder("dialog"),
              {{"Retry", Action("retry")}, {"Cancel", nullptr}});
  driver->Advance(1);
  // Taken while the dialog is still open, because Top() has nothing to return after the key press;
  // the reference is expected to read false once the panel is gone.
  ObjectRef panel(Panel(Top()));
  driver->PressBack();
  EXPECT_FALSE(Alert::isAlertShown);  // closed for the stack as soon as it starts closing
  driver->Advance(0.5);
  // Cancel has no action, so only the common callback leaves events; the absence of "retry" shows
  // that the key pressed index 1 and not index 0.
  EXPECT_EQ(events, (std::vector<std::string>{"dialog paused", "dialog resumed"}));
  EXPECT_TRUE(Alert::alertStack.empty());
  EXPECT_FALSE(panel);
  EXPECT_TRUE(Logged(driver->GetLog(), Log::Level::Info, "All alert has been closed!")) << "normal: not a warning";
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Game");  // the screen left the key to the dialog
}

TEST_F(AlertTest, CommonCallbackOpensBeforeTheOpeningAndClosesAfterTheActionAndTheClosing) {
  std::shared_ptr<Alert> alert;  // the stack lets go of it once it starts closing
  std::vector<std::string> seen;
  driver->Audio().ClearPlayed();
  Alert::Show("Rate Us", "Please support us by Rating 5 Star!", 1,
              [&](bool isPause) {
                // The opening call comes from inside Show, before alert is assigned, so the dialog
                // is taken from the top of the stack. By the closing call the stack has dropped
                // it, and only the kept pointer still leads to the panel.
                SceneObject* panel = (alert ? alert : Alert::alertStack.back())->alertVar->panelAlert;
                seen.push_back(std::string(isPause ? "open" : "closed") + " at scale " +
                               std::to_string(panel->Child(0)->localScale.x) + (panel->ActiveSelf() ? ", shown" : ""));
                events.push_back(isPause ? "paused" : "resumed");
              },
              {{"Rate Now", Action("rate")}, {"Later", Action("later")}});
  alert = Alert::alertStack.back();
  EXPECT_EQ(driver->Audio().Played(), std::vector<std::string>{"click"});
  driver->Advance(1);
  EXPECT_FLOAT_EQ(alert->alertVar->panelAlert->Child(0)->localScale.x, 1);
  Click(ButtonOf(*alert, 0));
  // Short enough to land in the middle of the closing animation, where the action must not have
  // run yet.
  driver->Advance(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"paused"});  // the action waits for the closing
  driver->Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "rate", "resumed"}));
  // std::to_string writes six decimals, hence 0.000000. Neither entry ends in ", shown", so the
  // panel is inactive at both calls: before it first appears and after it has shrunk away.
  EXPECT_EQ(seen, (std::vector<std::string>{"open at scale 0.000000", "closed at scale 0.000000"}));
}

TEST_F(AlertTest, GameScreenStaysFrozenWhileItsPauseGameIsTheCommonCallback) {
  Alert::Show("No Internet", "Please check your internet connection!", 1,
              [this](bool isPause) { Board().PauseGame(isPause); }, {{"Retry", nullptr}, {"Cancel", nullptr}});
  driver->Advance(1);
  EXPECT_TRUE(Board().isPaused);
  ASSERT_TRUE(Drag(0, 0, 0));  // the finger goes through the motions; the board takes nothing
  driver->Advance(1);
  EXPECT_EQ(Board().score, 0);
  EXPECT_FALSE(Board().IsCellFilled(0, 0));
  // Cancel carries no action, yet pressing it must still close the dialog and call
  // PauseGame(false).
  Click(ButtonOf(Top(), 1));
  driver->Advance(0.5);
  EXPECT_FALSE(Board().isPaused);
  // The same drag as before now scores, which shows that the pause alone held the board back and
  // not an unsuitable block or cell.
  ASSERT_TRUE(Drag(0, 0, 0));
  driver->Advance(1);
  EXPECT_GT(Board().score, 0);
}

TEST_F(AlertTest, BackKeyClosesOnlyTheTopDialogOfTwo) {
  Alert::Show("First", "older", 1, Recorder("first"), {{"Ok", Action("first ok")}, {"Cancel", Action("first cancel")}});
  Alert::Show("Second", "newer", 1, Recorder("second"),
              {{"Ok", Action("second ok")}, {"Cancel", Action("second cancel")}});
  ASSERT_EQ(Alert::alertStack.size(), 2u);
  // Keeps the older dialog for comparison after the newer one has left, so the test can tell that
  // the right one stayed on the stack.
  std::shared_ptr<Alert> first = Alert::alertStack[0];
  driver->Advance(1);
  driver->PressBack();
  driver->Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"first paused", "second paused", "second cancel", "second resumed"}));
  ASSERT_EQ(Alert::alertStack.size(), 1u);
  EXPECT_EQ(Alert::alertStack.back(), first);
  EXPECT_TRUE(Alert::isAlertShown);
  EXPECT_TRUE(Panel(*first)->ActiveSelf());
  // The notice belongs to the moment the stack becomes empty, so closing one of two dialogs must
  // not log it; the second closing below brings the count to 1.
  EXPECT_EQ(CountLogged(driver->GetLog(), "All alert has been closed!"), 0);

  driver->PressBack();
  driver->Advance(0.5);
  EXPECT_EQ(events.back(), "first resumed");
  // The list now has six entries: index 4 is the button's action and index 5 the callback, so the
  // action again comes before the resume.
  EXPECT_EQ(events[events.size() - 2], "first cancel");
  EXPECT_FALSE(Alert::isAlertShown);
  EXPECT_EQ(CountLogged(driver->GetLog(), "All alert has been closed!"), 1);
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Game");
}

TEST_F(AlertTest, ThreeButtonPairsMakeTwoButtonsAndTheThirdCannotBeTheBackButton) {
  // Back index 2 points at the third pair, which gets no button. The back key must still close the
  // dialog, but without running an action, so only the callback's two events are expected.
  Alert::Show("Choose", "one of three", 2, Recorder("dialog"),
              {{"One", Action("one")}, {"Two", Action("two")}, {"Three", Action("three")}});
  EXPECT_TRUE(Logged(driver->GetLog(), Log::Level::Warning, "Only Two buttons can be added in a Alert!"));
  SceneObject* holder = Top().alertVar->buttonHolder;
  ASSERT_EQ(holder->ChildCount(), 2);
  EXPECT_EQ(LabelOf(holder->Child(0)), "One");
  EXPECT_EQ(LabelOf(holder->Child(1)), "Two");
  // Guards against both buttons being laid out on the same spot, where one would cover the other.
  EXPECT_NE(holder->Child(0)->localPosition.x, holder->Child(1)->localPosition.x);
  driver->Advance(1);
  driver->PressBack();
  driver->Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"dialog paused", "dialog resumed"}));
}

TEST_F(AlertTest, EachButtonRunsItsOwnAction) {
  struct Case {
    int button;
    std::string action;
  };
  for (const Case& c : {Case{0, "retry"}, Case{1, "cancel"}}) {
    // The fixture lives through both cases, so events of the first would otherwise show up in the
    // second.
    events.clear();
    Alert::Show("No Internet", "Please check your internet connection!", 1, nullptr,
                {{"Retry", Action("retry")}, {"Cancel", Action("cancel")}});
    driver->Advance(1);
    Click(ButtonOf(Top(), c.button));
    driver->Advance(0.5);
    EXPECT_EQ(events, std::vector<std::string>{c.action}) << c.button;
    EXPECT_FALSE(Alert::isAlertShown);
  }
}

TEST_F(AlertTest, ButtonTheBackKeyPressesLooksLikeTheSafeWayOut) {
  // Trying both indices shows that the look follows the back index and not a fixed position; 1 -
  // backIndex is the other button.
  for (int backIndex : {1, 0}) {
    SCOPED_TRACE(backIndex);
    Alert::Show("No Internet", "Please check your internet connection!", backIndex, nullptr,
                {{"Retry", Action("retry")}, {"Cancel", nullptr}});
    const Sprite* safe = Top().alertVar->safeButtonSprite;
    ASSERT_NE(safe, nullptr);
    auto look = [&](int i) { return ButtonOf(Top(), i)->GetComponent<Image>()->sprite; };
    EXPECT_EQ(look(backIndex), safe);
    EXPECT_NE(look(1 - backIndex), safe);
    driver->Advance(1);
    // Closes this round's dialog, so that the next round starts with an empty stack.
    driver->PressBack();
    driver->Advance(0.5);
  }
}

TEST_F(AlertTest, SecondClickOnAClosingDialogIsIgnored) {
  Alert::Show("Below", "stays open", 1, Recorder("below"), {{"Ok", Action("below ok")}, {"Cancel", nullptr}});
  Alert::Show("Above", "is closed", 1, Recorder("above"), {{"Ok", Action("above ok")}, {"Cancel", nullptr}});
  std::shared_ptr<Alert> below = Alert::alertStack[0];
  driver->Advance(1);
  // Fetched once and used for both clicks: after the first click the dialog leaves the stack, and
  // Top() would return the one below.
  SceneObject* ok = ButtonOf(Top(), 0);
  // Drops the sounds of the two openings, so the single "click" expected later can only come from
  // the first press on Ok.
  driver->Audio().ClearPlayed();
  Click(ok);
  Click(ok);
  driver->Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"below paused", "above paused", "above ok", "above resumed"}));
  EXPECT_EQ(driver->Audio().Played(), std::vector<std::string>{"click"});
  ASSERT_EQ(Alert::alertStack.size(), 1u);
  EXPECT_EQ(Alert::alertStack.back(), below);
  EXPECT_TRUE(Alert::isAlertShown);
  driver->PressBack();
  driver->Advance(0.5);
  EXPECT_EQ(events.back(), "below resumed");
  EXPECT_FALSE(Alert::isAlertShown);
}

TEST_F(AlertTest, DialogWhoseSceneGoesAwayNoLongerHoldsTheBackKey) {
  Alert::Show("No Internet", "Please check your internet connection!", 1, nullptr, {{"Retry", nullptr}, {"Cancel", nullptr}});
  driver->Advance(1);
  driver->GetEngine().LoadScene("Main");
  // Gives the engine a frame to carry out the scene change before the stack is checked.
  driver->Step();
  EXPECT_TRUE(Alert::alertStack.empty());
  EXPECT_FALSE(Alert::isAlertShown);
  driver->Advance(1);
  driver->PressBack();
  EXPECT_TRUE(driver->GetEngine().IsQuitRequested());  // the menu answers the key again
}

namespace {
// Registers the game's content but opens no scene, so Show finds no canvas to put a dialog on.
class AlertWithoutCanvas : public ::testing::Test {
 protected:
  AlertWithoutCanvas() { RegisterGameContent(driver.GetEngine()); }
  // The debug switch is static and outlives the fixture, so the value read at construction is put
  // back for the tests that follow.
  ~AlertWithoutCanvas() override { Config::isDebug = wasDebug; }
  HeadlessDriver driver;
  bool wasDebug = Config::isDebug;
};
}  // namespace

TEST_F(AlertWithoutCanvas, ShowsNothingAndLeavesNoDialogOpen) {
  Config::isDebug = true;
  int calls = 0;
  Alert::Show("Be Sure!", "Your last saved game will be wipe out!", 1, [&](bool) { ++calls; },
              {{"Ok", nullptr}, {"Cancel", nullptr}});
  EXPECT_TRUE(Logged(driver.GetLog(), Log::Level::Warning, "Canvas not found!"));
  // A pause reported here would never be undone, because a dialog that did not open has no closing
  // to report.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(driver.Audio().Played().empty());
  EXPECT_TRUE(Alert::alertStack.empty());
  EXPECT_FALSE(Alert::isAlertShown);
}
