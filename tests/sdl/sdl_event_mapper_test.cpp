/*
 * Feeds hand-made SDL events to an EventMapper and compares the engine actions that come out.
 * Small builders fill in just the event fields a test needs, and a table of gestures covers mouse,
 * touch, keys and window changes. Further tests cover input that arrives before the first picture,
 * the scaling between window points and output pixels, and the last stretch, where Apply hands the
 * actions to a running engine. The mapper remembers held pointers and pauses between events, so
 * the order of events in each test matters.
 */
#include "platform/sdl/event_mapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "offscreen_engine.h"

namespace {
using Kind = EngineAction::Kind;
using Phase = Input::PointerPhase;

// SDL gives mouse positions as whole window points, hence the casts. A which of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, float x, float y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = int(x);
  e.button.y = int(y);
  return e;
}

SDL_Event MouseMotion(float x, float y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = int(x);
  e.motion.y = int(y);
  return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1. A device of
// SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 means the key is being held down rather than newly pressed.
SDL_Event Key(SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

EngineAction Pointer(Phase phase, Vec2 at) { return {Kind::Pointer, phase, at}; }
// Phase and position stay at their defaults, as they have a meaning only for pointer actions.
EngineAction Signal(Kind kind) {
  EngineAction a;
  a.kind = kind;
  return a;
}

// A 540x960 window on an exact 9:16 output: window points are game pixels.
EventMapper Plain540() {
  EventMapper mapper;
  mapper.screen = ScreenMapping::For({540, 960}, {540, 960});
  return mapper;
}

// A sequence of events and the complete list of actions it must give, in order. An empty list
// means that the events must be swallowed.
struct Gesture {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<EngineAction> expected;
};

class MappedGesture : public testing::TestWithParam<Gesture> {};

TEST_P(MappedGesture, BecomesTheEngineActions) {
  // A new mapper for each gesture, but a single one for all its events, because what an event
  // means depends on those before it: a motion counts only while a press is held.
  EventMapper mapper = Plain540();
  std::vector<EngineAction> actions;
  for (const SDL_Event& e : GetParam().events)
    for (const EngineAction& a : mapper.Map(e)) actions.push_back(a);
  EXPECT_EQ(actions, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MappedGesture,
    testing::Values(
        Gesture{"MouseDragIsDownMoveUp",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), MouseMotion(120, 260), MouseButton(SDL_MOUSEBUTTONUP, 130, 300)},
                {Pointer(Phase::Down, {100, 200}), Pointer(Phase::Move, {120, 260}), Pointer(Phase::Up, {130, 300})}},
        Gesture{"HoverWithoutAButtonIsNothing", {MouseMotion(10, 10), MouseMotion(20, 20)}, {}},
        Gesture{"RightButtonIsNothing",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT)},
                {}},
        Gesture{"TouchCountsOnceThoughSdlAlsoSendsItsMouseCopy",
                {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
                 Finger(SDL_FINGERMOTION, 0.5f, 0.5f), MouseMotion(270, 480, SDL_TOUCH_MOUSEID),
                 Finger(SDL_FINGERUP, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)},
                {Pointer(Phase::Down, {270, 240}), Pointer(Phase::Move, {270, 480}), Pointer(Phase::Up, {270, 480})}},
        Gesture{"ClickCountsOnceThoughSdlAlsoSendsItsTouchCopy",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 54, 96), Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID),
                 Finger(SDL_FINGERUP, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID), MouseButton(SDL_MOUSEBUTTONUP, 54, 96)},
                {Pointer(Phase::Down, {54, 96}), Pointer(Phase::Up, {54, 96})}},
        Gesture{"OnlyTheFirstFingerIsThePointer",
                {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),
                 Finger(SDL_FINGERMOTION, 0.8f, 0.8f, 2), Finger(SDL_FINGERUP, 0.9f, 0.9f, 2),
                 Finger(SDL_FINGERUP, 0.2f, 0.1f, 1)},
                {Pointer(Phase::Down, {54, 96}), Pointer(Phase::Up, {108, 96})}},
        Gesture{"MouseIsIgnoredWhileAFingerHoldsThePointer",
                {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseMotion(20, 20),
                 MouseButton(SDL_MOUSEBUTTONUP, 20, 20), Finger(SDL_FINGERUP, 0.5f, 0.5f)},
                {Pointer(Phase::Down, {270, 480}), Pointer(Phase::Up, {270, 480})}},
        Gesture{"EscapeAndAndroidBackAreTheBackKey",
                {Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_AC_BACK), Key(SDL_SCANCODE_ESCAPE, 1), Key(SDL_SCANCODE_A)},
                {Signal(Kind::Back), Signal(Kind::Back)}},
        Gesture{"MinimiseAndBackgroundPauseOnceAndRestoreResumes",
                {Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND),
                 Plain(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_RESTORED)},
                {Signal(Kind::Pause), Signal(Kind::Resume)}},
        Gesture{"HidingPausesOnceAndShowingResumes",
                {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_SHOWN),
                 Window(SDL_WINDOWEVENT_SHOWN)},
                {Signal(Kind::Pause), Signal(Kind::Resume)}},
        Gesture{"RestoringAWindowThatWasNotPausedIsNothing", {Window(SDL_WINDOWEVENT_RESTORED)}, {}},
        Gesture{"ClosingQuitsOnce", {Plain(SDL_QUIT), Plain(SDL_APP_TERMINATING)}, {Signal(Kind::Quit)}},
        Gesture{"ResizingAsksToMeasureAgain", {Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {Signal(Kind::Resize)}}),
    [](const auto& info) { return std::string(info.param.name); });

// While the page still shows "Loading..." the player cannot see what a tap
// would press: it must not act later on what the first picture puts there.
TEST(EventMapper, InputBeforeTheFirstPictureIsDroppedUpToItsRelease) {
  EventMapper mapper = Plain540();
  mapper.isShown = false;
  std::vector<EngineAction> actions;
  // Clears the list for each batch, so every expectation sees its own actions alone, while the
  // mapper keeps its state from one batch to the next.
  auto map = [&](std::initializer_list<SDL_Event> events) {
    actions.clear();
    for (const SDL_Event& e : events)
      for (const EngineAction& a : mapper.Map(e)) actions.push_back(a);
    return actions;
  };
  // Finger 1 is pressed and released within this batch. Finger 2 and the mouse button go down and
  // are still held when the picture appears.
  EXPECT_EQ(map({Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f), Key(SDL_SCANCODE_ESCAPE),
                 MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 0.2f, 0.2f, 2),
                 Window(SDL_WINDOWEVENT_SIZE_CHANGED)}),
            std::vector<EngineAction>{Signal(Kind::Resize)})
      << "only what the device says of itself goes through";
  // The releases that follow belong to presses the engine never heard of, so passing them on would
  // give it an Up without a Down.
  mapper.isShown = true;
  EXPECT_EQ(map({Finger(SDL_FINGERMOTION, 0.3f, 0.3f, 2), Finger(SDL_FINGERUP, 0.3f, 0.3f, 2),
                 MouseButton(SDL_MOUSEBUTTONUP, 10, 10)}),
            std::vector<EngineAction>{})
      << "the release of a press made while loading";
  // A new press must work at once, which shows that the dropped fingers no longer hold the
  // pointer.
  EXPECT_EQ(map({Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f)}),
            (std::vector<EngineAction>{Pointer(Phase::Down, {270, 480}), Pointer(Phase::Up, {270, 480})}));
}

TEST(ScreenMapping, HighDpiWindowMapsToOutputPixels) {
  // 500x300 points drawn at 1000x600 pixels; the game draws on all of them.
  ScreenMapping s = ScreenMapping::For({500, 300}, {1000, 600});
  // The scale is 1000 / 500 = 2 both ways, so the window's far corner lands on the output's far
  // corner.
  Vec2 corner = s.WindowToGame({500, 300});
  EXPECT_FLOAT_EQ(corner.x, 1000);
  EXPECT_FLOAT_EQ(corner.y, 600);
  // There and back: 125, 75 becomes 250, 150 in game pixels and must return unchanged.
  Vec2 back = s.GameToWindow(s.WindowToGame({125, 75}));
  EXPECT_FLOAT_EQ(back.x, 125);
  EXPECT_FLOAT_EQ(back.y, 75);
}

TEST(ScreenMapping, FingerPositionsGoThroughTheSameMapping) {
  EventMapper mapper;
  mapper.screen = ScreenMapping::For({500, 500}, {1000, 1000});
  auto actions = mapper.Map(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
  // An assertion that stops the test, since indexing an empty list next would be undefined.
  ASSERT_EQ(actions.size(), 1u);
  // The fraction first becomes window points, 0.5 * 500 = 250, and then output pixels at twice
  // that, 500. Likewise y goes from 125 to 250.
  EXPECT_FLOAT_EQ(actions[0].position.x, 0.5f * 500 * 2);
  EXPECT_FLOAT_EQ(actions[0].position.y, 0.25f * 500 * 2);
}
}  // namespace

namespace {
// Records each pause and resume in the order heard, so a missing, doubled or swapped call shows up
// in the list.
class PauseListener : public ComponentOf<PauseListener> {
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(EventMapper, AppliedActionsReachTheEngine) {
  OffscreenEngine game(90, 160);
  Engine& engine = game.GetEngine();
  engine.RegisterScene("S", [](Scene&) { Engine::Current().CreateObject("Listener")->AddComponent<PauseListener>(); });
  engine.LoadScene("S");
  engine.ApplyPendingSceneLoad();
  game.Step();
  auto* listener = engine.FindObjectOfType<PauseListener>();
  ASSERT_NE(listener, nullptr);

  // The mapper's screen need not match the 90 by 160 engine. It maps points one to one, so 40, 50
  // arrives as 40, 50.
  EventMapper mapper = Plain540();
  auto apply = [&](const SDL_Event& e) {
    for (const EngineAction& a : mapper.Map(e)) EventMapper::Apply(engine, a);
  };
  apply(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 50));
  // The press only waits in the queue at this point. The step that follows makes it visible as a
  // touch.
  EXPECT_TRUE(engine.GetInput().HasQueued());
  game.Step();
  EXPECT_EQ(engine.GetInput().TouchCount(), 1);
  EXPECT_EQ(engine.GetInput().TouchPosition(), (Vec2{40, 50}));

  apply(Key(SDL_SCANCODE_AC_BACK));
  game.Step();
  EXPECT_TRUE(engine.GetInput().BackKeyDown());

  // No step is taken before the check, so both calls must reach the component directly from Apply,
  // unlike the queued press above.
  apply(Window(SDL_WINDOWEVENT_MINIMIZED));
  apply(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));

  // The quit request, too, must be visible without another step.
  apply(Plain(SDL_QUIT));
  EXPECT_TRUE(engine.IsQuitRequested());
}
}  // namespace
