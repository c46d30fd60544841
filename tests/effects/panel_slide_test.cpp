/*
 * Exercises the slides that move interface elements on and off the screen, first on bare elements
 * and then in the real game. Slides puts entries in gameOverConfig, starts the open or close
 * routine and samples one coordinate after each frame; OutOfMoves plays a last move and follows
 * the panels from the end of the game to the reload. Turns reduces the samples to the values where
 * motion reversed, so an overshoot can be stated exactly. Time moves only when the driver steps,
 * so the time bounds leave room for about one frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "platform/headless/headless_driver.h"

namespace {
constexpr double FRAME = 1.0 / 60;

// The values a coordinate turned back at, in order: where a slide overshot or
// backed away before settling.
std::vector<float> Turns(const std::vector<float>& samples) {
  // Repeated values are dropped first: a rest between two moves would give a zero difference, and
  // the product below would miss the reversal around it.
  std::vector<float> v;
  for (float s : samples)
    if (v.empty() || std::fabs(s - v.back()) > 1e-4f) v.push_back(s);
  std::vector<float> turns;
  // The samples -1500, 200, 0 give the differences 1700 and -200, so 200 is a turn. The first and
  // last values are never reported. Writing i + 1 < v.size() keeps an empty list from wrapping the
  // unsigned size.
  for (size_t i = 1; i + 1 < v.size(); ++i)
    if ((v[i] - v[i - 1]) * (v[i + 1] - v[i]) < 0) turns.push_back(v[i]);
  return turns;
}

// Opens up the routines the manager keeps to itself.
class SlideProbe : public AnimationManager {
 public:
  using AnimationManager::CloseAnimation;
  using AnimationManager::OpenAnimation;
};

// One manager and bare elements, nothing else.
class Slides : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder sets probe and panel while the scene opens, so neither can be used before
    // OpenScene has run.
    engine.RegisterScene("Slides", [this](Scene&) {
      probe = engine.CreateObject("Effects")->AddComponent<SlideProbe>();
      panel = engine.CreateObject("Panel");
    });
    driver.OpenScene("Slides");
  }
  // An inactive element resting at `from`, its other coordinate at 7.
  AnimationConfig Entry(Axis axis, float from, float to, float duration = 0.5f, float delay = 0.5f) {
    SceneObject* o = engine.CreateObject("Element", panel);
    // The 7 is a marker on the coordinate that should stay still; Other reads it back after the
    // slides.
    o->SetAnchoredPosition(axis == Axis::Vertical ? Vec2{7, from} : Vec2{from, 7});
    // Hidden at first, so that a test can tell whether the open itself switches the element on.
    o->SetActive(false);
    return {o, axis, from, to, duration, delay};
  }
  static float Coordinate(const AnimationConfig& e) {
    return e.axis == Axis::Vertical ? e.gameObject->localPosition.y : e.gameObject->localPosition.x;
  }
  static float Other(const AnimationConfig& e) {
    return e.axis == Axis::Vertical ? e.gameObject->localPosition.x : e.gameObject->localPosition.y;
  }
  // Steps frames for `seconds`, sampling the entry's coordinate after each.
  std::vector<float> Track(const AnimationConfig& e, double seconds) {
    std::vector<float> samples;
    // Samples are taken after each step, so the resting value before the first step is not among
    // them.
    for (int frame = 0; frame * FRAME < seconds; ++frame) {
      driver.Step();
      samples.push_back(Coordinate(e));
    }
    return samples;
  }
  enum class Kind { Open, Close };
  // Runs an open or a close of gameOverConfig; the seconds until its callback.
  double SecondsUntilCallback(Kind kind) {
    bool isCalled = false;
    auto callback = [&] { isCalled = true; };
    // The clock is read before the routine starts, because a routine runs up to its first wait
    // inside StartRoutine. The loop below gives up after 10 seconds, so a callback that never
    // comes fails the bounds instead of hanging the run.
    double started = engine.Time();
    std::vector<AnimationConfig>& list = probe->gameOverConfig;
    probe->StartRoutine(kind == Kind::Open ? probe->OpenAnimation(list, callback) : probe->CloseAnimation(list, callback));
    while (!isCalled && engine.Time() - started < 10) driver.Step();
    return engine.Time() - started;
  }
  // The moment each element of the list first leaves its place, after `start`.
  std::vector<double> StartTimes(Kind kind) {
    std::vector<AnimationConfig>& list = probe->gameOverConfig;
    // The resting places are read before the routine starts; the exact comparison below then
    // catches even the smallest first movement.
    std::vector<float> resting;
    for (auto& e : list) resting.push_back(Coordinate(e));
    // Minus one means not started. An element that never moves keeps it and falls below any
    // expected delay.
    std::vector<double> starts(list.size(), -1);
    double started = engine.Time();
    probe->StartRoutine(kind == Kind::Open ? probe->OpenAnimation(list, [] {}) : probe->CloseAnimation(list, [] {}));
    // Two seconds also let the slides finish, 0.3 of delay plus 0.5 of movement at the longest, so
    // the next call finds the elements at rest.
    for (int frame = 1; frame <= 120; ++frame) {
      driver.Step();
      for (size_t i = 0; i < list.size(); ++i)
        if (starts[i] < 0 && Coordinate(list[i]) != resting[i]) starts[i] = engine.Time() - started;
    }
    return starts;
  }

  // The driver has to stay declared above the engine reference, which is bound from it during
  // construction.
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  SlideProbe* probe = nullptr;  // non-owning; lives with the scene
  SceneObject* panel = nullptr;
};
}  // namespace

TEST_F(Slides, OpenAndCloseEachGoPastTheOpenPlaceFirst) {
  struct Case {
    Axis axis;
    float from, to;
    // Where the open and the close are expected to reverse, as coordinates and not as distances.
    float openTurn, closeTurn;
  };
  // An open overshoots by 200 beyond its target, away from where it came: from -1500 to 0 turns at
  // 200, from 1500 to 300 turns at 100. The close of that second row turns at -200 and not at 100,
  // which is why the two turns are listed separately.
  const Case cases[] = {
      {Axis::Vertical, -1500, 0, 200, 200},    {Axis::Vertical, 1500, 300, 100, -200},
      {Axis::Vertical, -1500, -300, -100, -100}, {Axis::Horizontal, 1300, 0, -200, -200},
      {Axis::Horizontal, -1300, 0, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.axis == Axis::Vertical ? "vertical " : "horizontal ") << c.from << " -> "
                                    << c.to);
    // The list is replaced before the reference below is taken; assigning it later would leave
    // that reference dangling.
    probe->gameOverConfig = {Entry(c.axis, c.from, c.to)};
    const AnimationConfig& e = probe->gameOverConfig[0];
    probe->StartRoutine(probe->OpenAnimation(probe->gameOverConfig, [] {}));
    // No frame has been stepped yet, so the element must be switched on at the start of the
    // routine and not after its delay.
    EXPECT_TRUE(e.gameObject->ActiveSelf()) << "the open shows the element";
    // Delay and duration take 1.0 second, so 1.4 leaves time to come to rest before the last
    // sample is compared.
    std::vector<float> opening = Track(e, 1.4);
    EXPECT_EQ(Turns(opening), std::vector<float>{c.openTurn});
    EXPECT_EQ(opening.back(), c.to);
    // The close goes through the manager's own entry point here, while other tests start
    // CloseAnimation directly.
    probe->SlideUpGameOver([] {});
    std::vector<float> closing = Track(e, 1.4);
    EXPECT_EQ(Turns(closing), std::vector<float>{c.closeTurn});
    EXPECT_EQ(closing.back(), c.from);
    EXPECT_EQ(Other(e), 7) << "only the chosen coordinate moves";
    EXPECT_TRUE(e.gameObject->ActiveSelf()) << "a closed element stays active";
  }
}

TEST_F(Slides, CloseRunsBackwardsWithTheOuterDelaysExchangedForGood) {
  probe->gameOverConfig = {Entry(Axis::Vertical, -1500, 0, 0.5f, 0.1f), Entry(Axis::Vertical, -1500, 0, 0.5f, 0.2f),
                           Entry(Axis::Vertical, -1500, 0, 0.5f, 0.3f)};
  std::vector<AnimationConfig>& list = probe->gameOverConfig;
  // A start may come up to one frame late but never early: a delay of 0.1 accepts 0.1 to about
  // 0.117. An element still at -1 fails the lower bound.
  auto near = [](std::vector<double> starts, std::vector<double> delays) {
    for (size_t i = 0; i < delays.size(); ++i)
      if (starts[i] < delays[i] - 1e-6 || starts[i] > delays[i] + FRAME + 1e-6) return false;
    return true;
  };
  EXPECT_TRUE(near(StartTimes(Kind::Open), {0.1, 0.2, 0.3}));
  EXPECT_TRUE(near(StartTimes(Kind::Close), {0.3, 0.2, 0.1})) << "the element that opened last leaves first";
  // Exact comparison of floats works because the delays are swapped between entries and not
  // computed anew. The middle entry keeps its own.
  EXPECT_EQ(list[0].delay, 0.3f);
  EXPECT_EQ(list[1].delay, 0.2f);
  EXPECT_EQ(list[2].delay, 0.1f);
  EXPECT_TRUE(near(StartTimes(Kind::Open), {0.3, 0.2, 0.1})) << "the next open keeps the exchange";
  // Run only for its effect on the list: a second close swaps the outer delays again and brings
  // back the first order.
  StartTimes(Kind::Close);
  EXPECT_EQ(list[0].delay, 0.1f);
  EXPECT_EQ(list[2].delay, 0.3f);
  // Three vertical entries closed twice make 6, so the three opens in between must not write this
  // line.
  int verticalLines = 0;
  for (const Log::Line& line : driver.GetLog().Lines()) verticalLines += line.message == "Vertical";
  EXPECT_EQ(verticalLines, 6) << "one line per vertical entry and close";
}

TEST_F(Slides, EachRoutineWaitsForTheEntryThatRunsLast) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> entries;  // duration, delay
    // Goes into offsetAnimationDuration, the pause both routines add after the entry they wait
    // for.
    float settle;
    double openWait, closeWait;
  };
  // One entry takes 0.5 + 0.5 + 0.3 = 1.3. With two, the open counts its last entry, 0.4 + 0.1 +
  // 0.3 = 0.8, although the first needs 1.4 to arrive: the place in the list decides, not the
  // slowest slide. The close counts the first entry with the delay it has just received, 0.5 + 0.1
  // + 0.3 = 0.9.
  const Case cases[] = {
      {"one entry", {{0.5f, 0.5f}}, 0.3f, 1.3, 1.3},
      {"no entry", {}, 0.3f, 0.3, 0.3},
      {"no entry, longer settle", {}, 0.6f, 0.6, 0.6},
      // The open waits for its last entry, the close for its first (with the exchanged delay).
      {"two entries", {{0.5f, 0.9f}, {0.4f, 0.1f}}, 0.3f, 0.8, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->gameOverConfig.clear();
    for (auto [duration, delay] : c.entries)
      probe->gameOverConfig.push_back(Entry(Axis::Horizontal, -1300, 0, duration, delay));
    probe->offsetAnimationDuration = c.settle;
    // Without the clearing, the second case with no entries would find the "Open Animation 0" line
    // of the one before it.
    driver.GetLog().Clear();
    double open = SecondsUntilCallback(Kind::Open);
    EXPECT_GE(open, c.openWait - 1e-6);
    EXPECT_LE(open, c.openWait + FRAME + 1e-6);
    EXPECT_TRUE(driver.GetLog().Contains("Open Animation " + std::to_string(c.entries.size())));
    double close = SecondsUntilCallback(Kind::Close);
    EXPECT_GE(close, c.closeWait - 1e-6);
    EXPECT_LE(close, c.closeWait + FRAME + 1e-6);
  }
}

namespace {
class OutOfMoves : public EffectsGame {
 protected:
  void SetUp() override {
    OpenGame();
    PrepareLastMove();
    // Sounds from opening the game are forgotten, so the counts cover the last move and what
    // follows.
    driver->Audio().ClearPlayed();
    ASSERT_TRUE(Drag(0, 0, 0));
    ASSERT_TRUE(Board().isGameOver);
    // Zero point for SinceEnd, taken right after the drag whose drop ends the game.
    ended = driver->GetEngine().Time();
    button = Named("TapToContinue").at(0)->GetComponent<Button>();
    label = Effects().textTapToContinue->gameObject;
    // The panel itself is switched on and off, while this first child is what slides.
    content = Effects().panelOutOfMove->Child(0);
  }
  double SinceEnd() { return driver->GetEngine().Time() - ended; }
  void Tap() {
    driver->PointerDown({0, 0, 0});
    driver->PointerUp({0, 0, 0});
  }
  // The button becoming interactable is the sign that the label has come to rest. The limit of 5
  // seconds stops the loop if it never does.
  void AdvanceUntilSettled() {
    while (!button->interactable && SinceEnd() < 5) driver->Step();
  }
  Text& LabelText() { return *Effects().textTapToContinue; }

  double ended = 0;
  Button* button = nullptr;
  SceneObject* label = nullptr;
  SceneObject* content = nullptr;
};
}  // namespace

namespace {
struct Rect {
  float left, bottom, right, top;
};

// Treats the object's position as its centre. The absolute value keeps left below right when a
// scale is negative.
Rect WorldRect(const SceneObject& o) {
  Vec3 c = o.WorldPosition(), s = o.WorldScale();
  float w = std::fabs(o.size.x * s.x) / 2, h = std::fabs(o.size.y * s.y) / 2;
  return {c.x - w, c.y - h, c.x + w, c.y + h};
}

// Strict comparisons: two rectangles that only share an edge, one ending at 10 and the other
// starting there, do not meet.
bool Meet(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top; }

bool Inside(Rect a, Rect outer) {
  return a.left >= outer.left && a.right <= outer.right && a.bottom >= outer.bottom && a.top <= outer.top;
}
}  // namespace

TEST_F(OutOfMoves, EndOfGameElementsNeverMeetAndNoneCrossesTheBoardOnItsOwn) {
  Rect board = WorldRect(*Board().board);
  SceneObject* band = Board().gameOverPanel->Child(0);
  std::vector<SceneObject*> rows{band->Child(0)};  // the title rides on the band
  for (const AnimationConfig& e : Effects().gameOverConfig) rows.push_back(e.gameObject);
  int framesChecked = 0;
  auto check = [&] {
    // Adds the seconds since the end of the game to a failure, as the same checks run on hundreds
    // of frames.
    SCOPED_TRACE(SinceEnd());
    if (label->ActiveInHierarchy()) {
      EXPECT_FALSE(Meet(WorldRect(*label), board)) << "the label stays off the board";
    }
    // Frames without the band return before the counter, so framesChecked holds only frames in
    // which the rows were compared.
    if (!band->ActiveInHierarchy()) return;
    ++framesChecked;
    for (size_t i = 0; i < rows.size(); ++i) {
      Rect r = WorldRect(*rows[i]);
      // An element may lie over the board only while it is wholly within the band.
      if (Meet(r, board)) {
        EXPECT_TRUE(Inside(r, WorldRect(*band))) << rows[i]->Name() << " is over the board off its band";
      }
      for (size_t j = i + 1; j < rows.size(); ++j)
        EXPECT_FALSE(Meet(r, WorldRect(*rows[j]))) << rows[i]->Name() << " meets " << rows[j]->Name();
    }
  };
  while (!button->interactable && SinceEnd() < 5) {
    driver->Step();
    check();
  }
  Tap();
  for (int frame = 0; frame < 3 * 60; ++frame) {
    driver->Step();
    check();
  }
  // Turns false once the board's object is gone, which is how the loop below notices the reload.
  ObjectRef screen(Board().gameObject);
  Finger(*driver).Click(Named("ButtonPlayAgain").at(0));
  for (int frame = 0; screen; ++frame) {
    ASSERT_LT(frame, 10 * 60) << "Play again never loads the screen afresh";
    driver->Step();
    // The step may have reloaded the scene. The rows and the band then belong to the old one and
    // must not be read.
    if (screen) check();
  }
  // The loop after the tap can give at most 180 frames, so passing this needs frames from the
  // close as well.
  EXPECT_GT(framesChecked, 3 * 60) << "the game-over band was up for the opening and the close";
}

TEST_F(OutOfMoves, ContinueTakesTapsOnlyOnceTheLabelHasSettled) {
  AnimationManager& effects = Effects();
  EXPECT_EQ(TimesPlayed("out_of_moves"), 1);
  EXPECT_FALSE(effects.panelOutOfMove->ActiveSelf());
  std::vector<float> contentY, labelY;
  bool isTapped = false;
  while (!button->interactable && SinceEnd() < 5) {
    driver->Step();
    // The panel is hidden just before half a second and visible just after. The checks stay clear
    // of the exact moment, where rounding could decide.
    if (SinceEnd() > 0.45 && SinceEnd() < 0.5) {
      EXPECT_FALSE(effects.panelOutOfMove->ActiveSelf());
    }
    if (SinceEnd() >= 0.5 + 1e-6 && SinceEnd() < 0.55) {
      EXPECT_TRUE(effects.panelOutOfMove->ActiveSelf());
    }
    // Two seconds is before the button opens at about 2.3, so this tap has to be ignored.
    if (!isTapped && SinceEnd() >= 2) {
      Tap();  // the label is still moving
      isTapped = true;
    }
    contentY.push_back(content->localPosition.y);
    labelY.push_back(label->localPosition.y);
  }
  // A motion started by a routine takes its first step in that same frame.
  EXPECT_GE(SinceEnd(), 2.3 - FRAME - 1e-6);
  EXPECT_LE(SinceEnd(), 2.3 + FRAME + 1e-6);
  // The content dips below its resting place by the offset and comes back; the label does the
  // reverse and overshoots upwards.
  EXPECT_EQ(Turns(contentY), std::vector<float>{float(effects.outOfMovePos - effects.offsetAnimation)});
  EXPECT_EQ(contentY.back(), effects.outOfMovePos);
  EXPECT_EQ(Turns(labelY), std::vector<float>{float(effects.tapToContinuePos + effects.offsetAnimation)});
  EXPECT_EQ(labelY.back(), effects.tapToContinuePos) << "the button opens when the label rests";
  // Time enough for the early tap to show an effect, had it been taken.
  driver->Advance(3);
  EXPECT_TRUE(effects.panelOutOfMove->ActiveSelf()) << "the early tap did nothing";
  EXPECT_FALSE(Board().gameOverPanel->ActiveSelf());
  Tap();
  // Closed in the same frame as the tap, so a second tap cannot start the change again.
  EXPECT_FALSE(button->interactable);
  driver->Advance(1);
  EXPECT_TRUE(Board().gameOverPanel->ActiveSelf());
}

TEST_F(OutOfMoves, LabelPulseEndsFullyOpaqueAfterContinue) {
  AdvanceUntilSettled();
  driver->Advance(0.5);
  // The alpha is a byte, so the fade between 1 and 0.2 runs from 255 to 51, since 0.2 * 255 = 51.
  uint8_t halfway = LabelText().color.a;
  EXPECT_LT(halfway, 255);
  EXPECT_GT(halfway, 51);
  Tap();
  std::vector<float> alphas;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    driver->Step();
    alphas.push_back(LabelText().color.a);
  }
  EXPECT_EQ(*std::min_element(alphas.begin(), alphas.end()), 51) << "the running fade still goes down to 0.2";
  // One turn means the fade that was under way reached its bottom and came back once; a further
  // cycle would add turns.
  EXPECT_EQ(Turns(alphas), std::vector<float>{51});
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_TRUE(std::all_of(alphas.end() - 60, alphas.end(), [](float a) { return a == 255; })) << "no new cycle";
}

TEST_F(OutOfMoves, ContinueSwapsThePanelsOpensTheGameOverElementsThenErasesTheSession) {
  AnimationManager& effects = Effects();
  for (const AnimationConfig& e : effects.gameOverConfig) {
    Vec3 p = e.gameObject->localPosition;
    EXPECT_EQ(e.axis == Axis::Vertical ? p.y : p.x, e.PositionFrom) << e.gameObject->Name() << " waits off-screen";
  }
  AdvanceUntilSettled();
  // A marker in the stored session: the moment it reads 0 tells when the session was erased.
  StoreNow().SetInt("previousScore", 5);
  Tap();
  std::vector<float> labelY, contentY;
  // Fifty-one frames are 0.85 seconds, enough for the label and the content to leave and for the
  // panels to swap.
  for (int frame = 0; frame < 51; ++frame) {
    driver->Step();
    labelY.push_back(label->localPosition.y);
    contentY.push_back(content->localPosition.y);
  }
  EXPECT_EQ(Turns(labelY), std::vector<float>{float(effects.tapToContinuePos + effects.offsetAnimation)}) << "it rises, then drops away";
  EXPECT_EQ(labelY.back(), effects.labelExitY);
  EXPECT_EQ(Turns(contentY), std::vector<float>{float(effects.outOfMovePos - effects.offsetAnimation)}) << "it dips, then flies off";
  EXPECT_EQ(contentY.back(), effects.contentExitY);
  EXPECT_FALSE(effects.panelOutOfMove->ActiveSelf());
  ASSERT_TRUE(Board().gameOverPanel->ActiveSelf());
  driver->Advance(0.5);
  EXPECT_EQ(Board().gameOverPanel->Child(0)->AnchoredPosition(), (Vec2{0, 0}));
  // About 2.35 seconds after the tap the marker must still be there, and 0.4 later it must be
  // gone, which places the erase after the slides have ended.
  driver->Advance(1.0);
  EXPECT_EQ(StoreNow().GetInt("previousScore"), 5) << "the elements are still sliding in";
  driver->Advance(0.4);
  EXPECT_EQ(StoreNow().GetInt("previousScore"), 0);
  for (const AnimationConfig& e : effects.gameOverConfig) {
    Vec3 p = e.gameObject->localPosition;
    EXPECT_EQ(e.axis == Axis::Vertical ? p.y : p.x, e.PositionTo) << e.gameObject->Name();
  }

  // The identifier is kept instead of the pointer, because a new object could be given the old
  // one's address.
  uint64_t boardObject = Board().gameObject->Id();
  // The close ends with the first entry, which leaves last, with the last one's delay.
  const auto& entries = effects.gameOverConfig;
  // Worked out before the click, since the close swaps the outer delays in this same list.
  double closing = entries.front().duration + entries.back().delay + effects.offsetAnimationDuration;
  Finger(*driver).Click(Named("ButtonPlayAgain").at(0));
  driver->Advance(closing - 0.1);
  EXPECT_EQ(Board().gameObject->Id(), boardObject) << "the elements are still sliding out";
  driver->Advance(0.3);
  // Board dereferences the instance, so a missing one has to stop the test here.
  ASSERT_NE(BoardManager::Instance(), nullptr);
  EXPECT_NE(Board().gameObject->Id(), boardObject) << "the scene reloaded";
  EXPECT_FALSE(Board().isGameOver);
}
