/*
 * Drives a headless engine with simulated presses, moves and back keys, and checks which objects
 * hear of them and in what order. Each test builds a small scene through the fixture's Open, which
 * runs the builder before it returns, so object pointers filled in there can be used right after.
 * Probes on the objects append to the journal they share, and the test compares it with the exact
 * sequence expected, clearing it between phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/ui.h"

namespace {
// Writes "<object>.<event>" for every pointer event it receives.
class PointerProbe : public ComponentOf<PointerProbe> {
 public:
  explicit PointerProbe(std::vector<std::string>* journal) : journal(journal) {}
  // Makes the object a stop for hits that climb from a child, as long as the probe is enabled.
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { Write("Down"); }
  void OnBeginDrag(const PointerEvent&) override { Write("BeginDrag"); }
  void OnDrag(const PointerEvent&) override { Write("Drag"); }
  void OnPointerUp(const PointerEvent&) override { Write("Up"); }
  void OnEndDrag(const PointerEvent&) override { Write("EndDrag"); }
  void OnPointerClick(const PointerEvent&) override { Write("Click"); }

 private:
  void Write(const char* event) { journal->push_back(gameObject->Name() + "." + event); }
  std::vector<std::string>* journal;  // non-owning; outlives the component
};

// Notes, frame by frame, whether the back key was down.
class BackKeyWatcher : public ComponentOf<BackKeyWatcher> {
 public:
  std::vector<bool> frames;
  void Update() override { frames.push_back(Engine::Current().GetInput().BackKeyDown()); }
};

using Journal = std::vector<std::string>;

class InputTest : public ::testing::Test {
 protected:
  void Open(std::function<void()> build) {
    // The engine keeps the builder after Open returns, so build is captured by copy; the parameter
    // itself would be gone when the scene is built again.
    engine.RegisterScene("Test", [&, build](Scene&) {
      engine.CreateObject("Main Camera")->AddComponent<Camera>();  // 192 pixels a world unit
      build();
    });
    driver.OpenScene("Test");
  }
  // A 2 x 2 world-unit picture that catches hits, optionally with a probe.
  SceneObject* Element(const std::string& name, Vec3 at, SceneObject* parent = nullptr, bool isProbed = true) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->size = {2, 2};
    o->SetWorldPosition(at);
    o->AddComponent<Image>();
    if (isProbed) o->AddComponent<PointerProbe>(&journal);
    return o;
  }
  void Tap(Vec3 at) {
    driver.PointerDown(at);
    driver.PointerUp(at);
  }
  // Declared before the driver and so destroyed after it: the probes in the engine hold a bare
  // pointer to this vector.
  Journal journal;
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
};

using Pointer = InputTest;
using ButtonInput = InputTest;
using BackKey = InputTest;
}  // namespace

TEST_F(Pointer, GoesToTheNearestAncestorThatReceivesIt) {
  SceneObject *outer = nullptr, *middle = nullptr;
  Open([&] {
    outer = engine.CreateObject("Outer");
    outer->AddComponent<PointerProbe>(&journal);
    middle = engine.CreateObject("Middle", outer);
    middle->AddComponent<PointerProbe>(&journal);
    // The leaf's image catches the hit but nothing on the leaf receives it, so the event climbs to
    // Middle and stops there, without reaching Outer.
    Element("Leaf", {0, 0, 0}, middle, /*isProbed=*/false);
  });
  Tap({0, 0, 0});
  EXPECT_EQ(journal, (Journal{"Middle.Down", "Middle.Up", "Middle.Click"}));

  journal.clear();
  // A disabled receiver is passed over, so the same climb now ends one level higher.
  middle->GetComponent<PointerProbe>()->enabled = false;
  Tap({0.5f, 0.5f, 0});
  EXPECT_EQ(journal, (Journal{"Outer.Down", "Outer.Up", "Outer.Click"}));

  journal.clear();
  Tap({3, 0, 0});  // beside the leaf: nothing is hit
  EXPECT_TRUE(journal.empty());
}

TEST_F(Pointer, DragBeginsOnlyBeyondTheThreshold) {
  Open([&] { Element("Piece", {0, 0, 0}); });
  // Works in screen pixels because the threshold does: at 192 pixels a unit, ten pixels are only
  // about 0.05 world units.
  Vec2 press = driver.ToScreen({0, 0, 0});
  driver.PointerDownScreen(press);
  driver.PointerMoveScreen(press + Vec2{6, 0});  // within the 10 pixels
  EXPECT_EQ(journal, (Journal{"Piece.Down"}));
  // The move that crosses the threshold sends both BeginDrag and a first Drag; the next one sends
  // Drag alone.
  driver.PointerMoveScreen(press + Vec2{16, 0});
  driver.PointerMoveScreen(press + Vec2{30, 0});
  driver.PointerUpScreen(press + Vec2{30, 0});  // still over the piece
  // A drag does not cancel the click while the release is still over the pressed object, and
  // EndDrag comes last.
  EXPECT_EQ(journal, (Journal{"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Drag", "Piece.Up", "Piece.Click",
                              "Piece.EndDrag"}));
}

TEST_F(Pointer, ReleaseAwayFromThePressedObjectSendsUpButNoClick) {
  Open([&] {
    Element("Left", {-2, 0, 0});
    Element("Right", {2, 0, 0});
  });
  driver.PointerDown({-2, 0, 0});
  // Four units are 768 pixels, so this one move starts the drag, and the pressed object keeps
  // receiving it although the pointer is now over Right.
  driver.PointerMove({2, 0, 0});
  driver.PointerUp({2, 0, 0});
  EXPECT_EQ(journal, (Journal{"Left.Down", "Left.BeginDrag", "Left.Drag", "Left.Up", "Left.EndDrag"}));

  // Pressed and released over the same object without a drag: a click.
  journal.clear();
  driver.PointerDown({2, 0, 0});
  // The release is about 38 pixels from the press, but no move is sent in between, so no drag
  // begins.
  driver.PointerUp({2.2f, 0, 0});
  EXPECT_EQ(journal, (Journal{"Right.Down", "Right.Up", "Right.Click"}));
}

TEST_F(Pointer, HigherDrawingLayerCatchesHitsBeforeLaterObjects) {
  Open([&] {
    SceneObject* top = Element("Top", {0, 0, 0});
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Element("Below", {0, 0, 0});  // later in the hierarchy, lower layer
  });
  Tap({0, 0, 0});
  EXPECT_EQ(journal, (Journal{"Top.Down", "Top.Up", "Top.Click"}));
}

TEST_F(Pointer, WithinALayerTheLastActiveObjectCatchesHits) {
  SceneObject *first = nullptr, *parent = nullptr;
  Open([&] {
    first = Element("First", {0, 0, 0});
    first->SetActive(false);  // wakes after the others, yet comes first in the hierarchy
    parent = engine.CreateObject("Parent");
    Element("Child", {0.5f, 0, 0}, parent);  // later in the hierarchy, overlapping
    // Last in the hierarchy and over the same point: it would win the hit if inactive objects were
    // not left out.
    Element("Hidden", {0, 0, 0})->SetActive(false);
  });
  first->SetActive(true);
  Tap({0, 0, 0});
  EXPECT_EQ(journal, (Journal{"Child.Down", "Child.Up", "Child.Click"}));

  journal.clear();
  engine.Destroy(parent);
  // The step completes the destroy, which takes Child away with its parent and uncovers First.
  driver.Step();
  Tap({0, 0, 0});
  EXPECT_EQ(journal, (Journal{"First.Down", "First.Up", "First.Click"}));
}

TEST_F(Pointer, CanvasGroupThatDoesNotBlockRaycastsLetsHitsThrough) {
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks);
    journal.clear();
    int clicks = 0;
    Open([&] {
      // Left without a probe, so the journal holds the shade's events only and the click count
      // speaks for the button.
      Element("Button", {0, 0, 0}, nullptr, /*isProbed=*/false)->AddComponent<Button>()->AddListener([&] { ++clicks; });
      SceneObject* overlay = engine.CreateObject("Overlay");
      overlay->AddComponent<CanvasGroup>()->blocksRaycasts = blocks;
      Element("Shade", {0, 0, 0}, overlay);  // drawn over the button
    });
    Tap({0, 0, 0});
    EXPECT_EQ(clicks, blocks ? 0 : 1);
    EXPECT_EQ(journal, blocks ? (Journal{"Shade.Down", "Shade.Up", "Shade.Click"}) : Journal{});
  }
}

TEST_F(ButtonInput, TapClicksOnlyWhileInteractable) {
  int clicks = 0;
  Button* button = nullptr;
  Open([&] {
    button = Element("Button", {0, 0, 0}, nullptr, /*isProbed=*/false)->AddComponent<Button>();
    button->AddListener([&] { ++clicks; });
  });
  Tap({0, 0, 0});
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Tap({0, 0, 0});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  Tap({0, 0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(BackKey, IsDownForExactlyOneFrame) {
  BackKeyWatcher* watcher = nullptr;
  Open([&] { watcher = engine.CreateObject("Watcher")->AddComponent<BackKeyWatcher>(); });
  driver.Step();
  driver.PressBack();
  driver.Step(2);
  driver.PressBack();
  driver.Step();
  // Six entries from four stepped frames: PressBack runs a frame of its own, the one that reads
  // true, and the frame after it reads false again.
  EXPECT_EQ(watcher->frames, (std::vector<bool>{false, true, false, false, true, false}));
}
