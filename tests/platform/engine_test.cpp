/*
 * Runs the engine without a display, one frame per Step, and checks how objects live through
 * destruction, tag lookup, activation, updates, copying and scene loads. A test hands a builder to
 * Open, which registers and opens a scene, and keeps raw pointers to the objects built there.
 * Objects from Make carry a recorder that writes entries such as "Child.OnDestroy" to the shared
 * journal, and the tests count those entries or compare their positions. Small components defined
 * first provoke the harder cases, such as destroying or creating objects from inside a lifecycle
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lifecycle_recorder.h"
#include "platform/engine.h"
#include "platform/headless/headless_driver.h"

namespace {
// Destroys its victim on the first Update after being armed.
class Destroyer : public ComponentOf<Destroyer> {
 public:
  SceneObject* victim = nullptr;  // non-owning
  void Update() override {
    if (!victim) return;
    Engine::Current().Destroy(victim);
    // Disarmed at once, because the victim is freed at the end of this frame and a later Update
    // must not touch the pointer.
    victim = nullptr;
  }
};

// Counts its updates into a number the test owns.
class UpdateCounter : public ComponentOf<UpdateCounter> {
 public:
  explicit UpdateCounter(int* count) : count(count) {}
  void Update() override { ++*count; }

 private:
  // Must stay valid for as long as updates can run. A copy of the component counts into the same
  // number, which is how updates of a template's copy are observed.
  int* count;
};

// Holds references into its own tree and one to an object outside it.
class Linker : public ComponentOf<Linker> {
 public:
  SceneObject* child = nullptr;
  Component* childPart = nullptr;
  SceneObject* outside = nullptr;
  // Called on the copy. Remap swaps a pointer into the original tree for its counterpart in the
  // copied one and hands back an outside pointer unchanged, so all three fields can go through it
  // without a check.
  void RemapReferences(const CloneMap& map) override {
    child = map.Remap(child);
    childPart = map.Remap(childPart);
    outside = map.Remap(outside);
  }
};

// Makes its object outlive scene loads from its creation step.
class KeepAcrossLoads : public ComponentOf<KeepAcrossLoads> {
 public:
  // Awake runs while the scene is waking its objects, so the request to leave that scene arrives
  // in the middle of the pass.
  void Awake() override { Engine::Current().DontDestroyOnLoad(gameObject); }
};

// Creates another recorded object from its own creation step.
class Spawner : public ComponentOf<Spawner> {
 public:
  explicit Spawner(std::vector<std::string>* journal) : journal(journal) {}
  // The new object appears while a load is still waking others, yet its own Awake must also come
  // before the first Start of that load.
  void Awake() override { Engine::Current().CreateObject("Spawned")->AddComponent<LifecycleRecorder>(journal); }

 private:
  std::vector<std::string>* journal;
};

// Each test gets a fresh journal, driver and engine. The aliases below share this fixture while
// giving the tests suite names by subject.
class EngineTest : public ::testing::Test {
 protected:
  // The engine keeps the builder and runs it again when the scene is reloaded, so whatever it
  // captures by reference must still be alive then.
  void Open(std::function<void(Scene&)> build) {
    engine.RegisterScene("Test", std::move(build));
    // On return the scene's active objects have had Awake and Start but no Update, so the first
    // Update a test sees belongs to its first Step.
    driver.OpenScene("Test");
  }
  // The name becomes part of every journal entry, so objects that are counted separately need
  // different names. A null parent makes a root.
  SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->AddComponent<LifecycleRecorder>(&journal);
    return o;
  }
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
  HeadlessDriver driver;
  // Refers into driver and so has to be declared after it, since members are initialised in
  // declaration order.
  Engine& engine = driver.GetEngine();
};

using Destroy = EngineTest;
using FindObjectsWithTag = EngineTest;
using Instantiate = EngineTest;
using SceneLoad = EngineTest;
}  // namespace

TEST_F(Destroy, MarksTheSubtreeAtOnceAndFreesItAtTheEndOfTheFrame) {
  SceneObject *root = nullptr, *child = nullptr, *grandchild = nullptr;
  Open([&](Scene&) {
    root = Make("Root");
    child = Make("Child", root);
    grandchild = Make("Grandchild", child);
    Make("Asleep", child)->SetActive(false);  // never woken, so never torn down
  });
  driver.Step();
  ObjectRef childRef(child), grandchildRef(grandchild);
  // Read now, because the pointer dangles once the object has been freed and the lookup by id
  // comes after that.
  uint64_t grandchildId = grandchild->Id();

  engine.Destroy(child);
  // The raw pointers can still be read here, as the memory is released only during the next step.
  // An ObjectRef already gives null.
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_TRUE(grandchild->IsDestroyed());
  EXPECT_FALSE(root->IsDestroyed());
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_EQ(grandchildRef.Get(), nullptr);
  EXPECT_EQ(CountOf(journal, "Child.OnDestroy"), 0) << "freed before the end of the frame";
  EXPECT_EQ(root->ChildCount(), 1);

  // Asking again, for the subtree or a part of it, must not tear it down twice.
  engine.Destroy(grandchild);
  engine.Destroy(child);
  driver.Step();
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_EQ(engine.Find(grandchildId), nullptr);
  // Extra frames give a leftover second request the chance to run, and the counts must still be
  // one.
  driver.Step(3);
  EXPECT_EQ(CountOf(journal, "Child.OnDestroy"), 1);
  EXPECT_EQ(CountOf(journal, "Grandchild.OnDestroy"), 1);
  EXPECT_EQ(CountOf(journal, "Root.OnDestroy"), 0);
  EXPECT_EQ(CountOf(journal, "Asleep.OnDestroy"), 0);
}

TEST_F(Destroy, ObjectDestroyedDuringUpdateMissesTheRestOfTheFrame) {
  int victimUpdates = 0;
  SceneObject* victim = nullptr;
  Destroyer* destroyer = nullptr;
  Open([&](Scene&) {
    destroyer = engine.CreateObject("Destroyer")->AddComponent<Destroyer>();
    victim = Make("Victim");  // updated after the destroyer, in hierarchy order
    victim->AddComponent<UpdateCounter>(&victimUpdates);
  });
  driver.Step();
  ASSERT_EQ(victimUpdates, 1);
  // Armed between frames, so the destruction happens inside the update pass, before the victim's
  // turn. Its count stays at 1, and its OnDestroy comes by the end of the same step.
  destroyer->victim = victim;
  driver.Step();
  EXPECT_EQ(victimUpdates, 1);
  EXPECT_EQ(CountOf(journal, "Victim.OnDestroy"), 1);
}

TEST_F(FindObjectsWithTag, SkipsADestroyedObjectWhileTagsMoveInTheSameFrame) {
  SceneObject *old = nullptr, *next = nullptr, *oldChild = nullptr;
  Open([&](Scene&) {
    old = Make("Old");
    oldChild = Make("OldChild", old);
    next = Make("Next");
  });
  old->tag = "Player";
  oldChild->tag = "Player";
  // OldChild goes with its parent although its tag still reads "Player", so Next is the only match
  // left.
  engine.Destroy(old);
  old->tag = "Untagged";
  next->tag = "Player";
  EXPECT_EQ(engine.FindObjectsWithTag("Player"), std::vector<SceneObject*>{next});
  EXPECT_EQ(engine.FindWithTag("Player"), next);
  for (SceneObject* o : engine.FindObjectsWithTag("Untagged")) EXPECT_NE(o, old);

  old->tag = "Player";  // a destroyed object counts as none whatever its tag says
  EXPECT_EQ(engine.FindObjectsWithTag("Player"), std::vector<SceneObject*>{next});
  driver.Step();
  EXPECT_EQ(engine.FindObjectsWithTag("Player"), std::vector<SceneObject*>{next});
}

TEST_F(FindObjectsWithTag, ListsSceneObjectsDepthFirstThenPersistentOnes) {
  SceneObject* earlyKeeper = Make("EarlyKeeper");  // no scene yet: it is persistent
  std::vector<SceneObject*> all{earlyKeeper};
  SceneObject *r1 = nullptr, *r2 = nullptr, *c1 = nullptr, *c2 = nullptr, *g1 = nullptr;
  SceneObject *hidden = nullptr, *underHidden = nullptr, *lateKeeper = nullptr;
  Open([&](Scene&) {
    // Created out of hierarchy order so that creation order cannot pass for it.
    r1 = Make("R1");
    r2 = Make("R2");
    hidden = Make("Hidden");
    c1 = Make("C1", r1);
    c2 = Make("C2", r1);
    g1 = Make("G1", c1);
    underHidden = Make("UnderHidden", hidden);
    lateKeeper = Make("LateKeeper");
    lateKeeper->AddComponent<KeepAcrossLoads>();
  });
  hidden->SetActive(false);
  // The tagging order differs from the expected result too, with LateKeeper tagged before
  // EarlyKeeper, so it cannot pass for hierarchy order either.
  for (SceneObject* o : {r1, r2, hidden, c1, c2, g1, underHidden, lateKeeper, earlyKeeper}) o->tag = "Piece";
  // R1 is followed by C1 and C1's child G1 before C2, and then comes R2. Hidden and UnderHidden
  // are left out as inactive. Among the persistent objects, EarlyKeeper leads because it became
  // persistent first.
  std::vector<SceneObject*> expected{r1, c1, g1, c2, r2, earlyKeeper, lateKeeper};
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), expected);
  EXPECT_EQ(engine.FindWithTag("Piece"), r1);
  EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST_F(FindObjectsWithTag, FollowsMovesRenamesAndLeavesTemplatesOut) {
  SceneObject *first = nullptr, *second = nullptr, *child = nullptr;
  Open([&](Scene& scene) {
    first = Make("First");
    child = Make("Child", first);
    second = Make("Second");
    // Carries the same tag as the scene objects, so any lookup that reached into templates would
    // return one object too many.
    auto shape = std::make_unique<SceneObject>("Template");
    shape->tag = "Piece";
    scene.AddTemplate(std::move(shape));
  });
  for (SceneObject* o : {first, child, second}) o->tag = "Piece";
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), (std::vector<SceneObject*>{first, child, second}));

  // Under First, Child was listed before Second. As a child of Second it comes right after it, and
  // as the last root it keeps that place.
  child->SetParent(second, false);
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), (std::vector<SceneObject*>{first, second, child}));
  child->SetParent(nullptr, false);  // a root now, after the others
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), (std::vector<SceneObject*>{first, second, child}));
  first->tag = "Other";
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), (std::vector<SceneObject*>{second, child}));
  EXPECT_EQ(engine.FindObjectsWithTag("Other"), std::vector<SceneObject*>{first});
  // Child is a root by now, so switching off its former parent does not hide it.
  second->SetActive(false);
  EXPECT_EQ(engine.FindObjectsWithTag("Piece"), std::vector<SceneObject*>{child});
}

using LeanFrame = EngineTest;

TEST_F(LeanFrame, ActiveStateFollowsEveryAncestorThroughMoves) {
  SceneObject *shown = nullptr, *hidden = nullptr, *mover = nullptr, *leaf = nullptr;
  Open([&](Scene&) {
    shown = Make("Shown");
    hidden = Make("Hidden");
    mover = Make("Mover", shown);
    leaf = Make("Leaf", mover);
  });
  hidden->SetActive(false);
  // Reads the moved object and the one below it, so a change that failed to reach descendants
  // would show up as a mixed pair.
  auto states = [&] { return std::vector<bool>{mover->ActiveInHierarchy(), leaf->ActiveInHierarchy()}; };
  using States = std::vector<bool>;
  EXPECT_EQ(states(), (States{true, true}));
  mover->SetParent(hidden, true);
  EXPECT_EQ(states(), (States{false, false})) << "moved under an inactive parent";
  hidden->SetActive(true);
  EXPECT_EQ(states(), (States{true, true})) << "the new parent switched on";
  // With Mover's own switch off, turning its parent off and on again must not bring it back.
  mover->SetActive(false);
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(states(), (States{false, false})) << "its own switch still off";
  mover->SetActive(true);
  hidden->SetActive(false);
  mover->SetParent(nullptr, true);
  EXPECT_EQ(states(), (States{true, true})) << "a root answers for itself";
  leaf->SetParent(hidden, false);
  EXPECT_EQ(leaf->ActiveInHierarchy(), false);
}

TEST_F(LeanFrame, UpdatesFollowComponentsWhereverTheirObjectsMove) {
  int moved = 0, copied = 0, late = 0;
  SceneObject *from = nullptr, *to = nullptr, *mover = nullptr, *shape = nullptr;
  Open([&](Scene& scene) {
    from = engine.CreateObject("From");
    to = engine.CreateObject("To");
    // The counter sits two levels below From, and neither ancestor has anything to update, so the
    // update pass has to reach it through them.
    mover = engine.CreateObject("Mover", engine.CreateObject("Between", from));
    mover->AddComponent<UpdateCounter>(&moved);
    auto root = std::make_unique<SceneObject>("Shape");
    // The template's own counter must stay still: two steps have passed by the time a copy is
    // made, and any update of the template would push the total above the expected 2.
    root->AddChild(std::make_unique<SceneObject>("Part"))->AddComponent<UpdateCounter>(&copied);
    shape = scene.AddTemplate(std::move(root));
  });
  driver.Step();
  ASSERT_EQ(moved, 1);
  mover->SetParent(to, false);
  driver.Step();
  EXPECT_EQ(moved, 2) << "moved to a parent that had nothing to update";
  engine.Instantiate(*shape, engine.CreateObject("Holder", from));
  // Child(0) of To is Mover. This object is attached straight to a live tree instead of through
  // CreateObject and must still be updated.
  to->Child(0)->AddChild(std::make_unique<SceneObject>("Late"))->AddComponent<UpdateCounter>(&late);
  // Two frames take moved from 2 to 4, and copied and late from 0 to 2 each.
  driver.Step(2);
  EXPECT_EQ(moved, 4);
  EXPECT_EQ(copied, 2);
  EXPECT_EQ(late, 2);
  // Stops Mover and Late, which both hang under To, while the copy under From goes on from 2 to 3.
  to->SetActive(false);
  driver.Step();
  EXPECT_EQ(moved, 4);
  EXPECT_EQ(late, 2);
  EXPECT_EQ(copied, 3);
  // Asked before the step, so the copy below From gets no update in that frame and its count stays
  // at 3.
  engine.Destroy(from);
  driver.Step();
  EXPECT_EQ(copied, 3);
}

TEST_F(Instantiate, InnerReferencesPointIntoTheCopyOuterOnesStay) {
  SceneObject *original = nullptr, *outside = nullptr;
  Open([&](Scene&) {
    outside = Make("Outside");
    original = Make("Piece");
    SceneObject* part = Make("Part", original);
    auto* linker = original->AddComponent<Linker>();
    linker->child = part;
    linker->childPart = part->GetComponent<LifecycleRecorder>();
    linker->outside = outside;
  });
  SceneObject* copy = engine.Instantiate(*original);
  ASSERT_NE(copy, original);
  ASSERT_EQ(copy->ChildCount(), 1);
  SceneObject* copiedPart = copy->Child(0);
  auto* linker = copy->GetComponent<Linker>();
  EXPECT_EQ(linker->child, copiedPart);
  EXPECT_EQ(linker->childPart, copiedPart->GetComponent<LifecycleRecorder>());
  EXPECT_EQ(linker->outside, outside);
  // The original is left as it was.
  auto* originalLinker = original->GetComponent<Linker>();
  EXPECT_EQ(originalLinker->child, original->Child(0));
  EXPECT_EQ(originalLinker->childPart, original->Child(0)->GetComponent<LifecycleRecorder>());
}

TEST_F(Instantiate, CopiesWakeAtOnceInALiveSceneAndStartOnTheNextFrame) {
  SceneObject* piece = nullptr;
  Open([&](Scene& scene) {
    auto root = std::make_unique<SceneObject>("Piece");
    root->AddComponent<LifecycleRecorder>(&journal);
    auto part = std::make_unique<SceneObject>("Part");
    part->AddComponent<LifecycleRecorder>(&journal);
    auto hidden = std::make_unique<SceneObject>("Hidden");
    hidden->AddComponent<LifecycleRecorder>(&journal);
    hidden->SetActive(false);
    root->AddChild(std::move(part));
    root->AddChild(std::move(hidden));
    piece = scene.AddTemplate(std::move(root));
  });
  driver.Step();
  ASSERT_TRUE(journal.empty()) << "a template never wakes";

  SceneObject* copy = engine.Instantiate(*piece);
  // Awake runs inside Instantiate, parent before child, while Start is not in the journal yet.
  // Hidden is inactive and so stays out.
  EXPECT_EQ(journal, (std::vector<std::string>{"Piece.Awake", "Part.Awake"}));
  driver.Step();
  EXPECT_EQ(CountOf(journal, "Piece.Start"), 1);
  EXPECT_EQ(CountOf(journal, "Part.Start"), 1);
  EXPECT_EQ(CountOf(journal, "Hidden.Awake"), 0);
  // Switching the object on wakes it within the call, without waiting for a step.
  copy->Child(1)->SetActive(true);
  EXPECT_EQ(CountOf(journal, "Hidden.Awake"), 1);

  // A copy of a live, started object starts its own life.
  journal.clear();
  // Hidden is active in the object being copied, so this time its copy wakes as well. The journal
  // was cleared, so every entry for these names that is counted below comes from the new copy's
  // Awake and Start.
  engine.Instantiate(*copy);
  driver.Step();
  EXPECT_EQ(CountOf(journal, "Piece.Awake"), 1);
  EXPECT_EQ(CountOf(journal, "Piece.Start"), 1);
  EXPECT_EQ(CountOf(journal, "Hidden.Awake"), 1);
}

TEST_F(Instantiate, TakesLocalPlacementOrKeepsWorldPosition) {
  SceneObject *holder = nullptr, *original = nullptr;
  Open([&](Scene&) {
    holder = Make("Holder");
    holder->localPosition = {10, 20, 0};
    holder->localScale = {2, 2, 1};
    SceneObject* frame = Make("Frame");
    frame->localPosition = {1, 1, 0};
    original = Make("Original", frame);
    original->localPosition = {3, 4, 0};  // world (4, 5, 0)
  });
  struct Case {
    bool underHolder;
    bool keepWorldPosition;
    Vec3 local;
    Vec3 world;
  };
  // Holder sits at (10, 20) with scale 2, so local (3, 4) lands at (10 + 2*3, 20 + 2*4) = (16,
  // 28). Keeping world (4, 5) there needs local ((4 - 10) / 2, (5 - 20) / 2) = (-3, -7.5). Without
  // a parent local equals world, so the plain copy loses the (1, 1) offset that Frame gave the
  // original.
  const Case cases[] = {
      {true, false, {3, 4, 0}, {16, 28, 0}},
      {true, true, {-3, -7.5f, 0}, {4, 5, 0}},
      {false, false, {3, 4, 0}, {3, 4, 0}},
      {false, true, {4, 5, 0}, {4, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "under holder " << c.underHolder << ", keep world " << c.keepWorldPosition);
    SceneObject* copy = engine.Instantiate(*original, c.underHolder ? holder : nullptr, c.keepWorldPosition);
    EXPECT_EQ(copy->Parent(), c.underHolder ? holder : nullptr);
    EXPECT_FLOAT_EQ(copy->localPosition.x, c.local.x);
    EXPECT_FLOAT_EQ(copy->localPosition.y, c.local.y);
    EXPECT_FLOAT_EQ(copy->WorldPosition().x, c.world.x);
    EXPECT_FLOAT_EQ(copy->WorldPosition().y, c.world.y);
  }
}

TEST_F(SceneLoad, EveryAwakeRunsBeforeAnyStart) {
  engine.RegisterScene("Second", [&](Scene&) {
    Make("D");
    // The inner call runs first, so F is created before E and becomes its parent.
    Make("E", Make("F"));
  });
  Open([&](Scene&) {
    Make("A");
    engine.CreateObject("Spawner")->AddComponent<Spawner>(&journal);
    Make("C", Make("B"));
  });
  auto checkOrder = [&](std::vector<std::string> names) {
    // Start from the extremes: lastAwake only grows and firstStart only shrinks as matching
    // entries are found.
    size_t lastAwake = 0, firstStart = journal.size();
    for (const std::string& name : names) {
      // Exact counts matter for the comparison at the end: with no entries at all, the starting
      // values 0 and the journal's size could satisfy it. A failed ASSERT leaves only this lambda,
      // not the whole test.
      ASSERT_EQ(CountOf(journal, name + ".Awake"), 1) << name;
      ASSERT_EQ(CountOf(journal, name + ".Start"), 1) << name;
      for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == name + ".Awake") lastAwake = std::max(lastAwake, i);
        if (journal[i] == name + ".Start") firstStart = std::min(firstStart, i);
      }
    }
    EXPECT_LT(lastAwake, firstStart);
  };
  checkOrder({"A", "B", "C", "Spawned"});

  journal.clear();
  // Repeats the check for a load requested while another scene is running. One step is enough to
  // unload the first scene and to build, wake and start the second.
  engine.LoadScene("Second");
  driver.Step();
  checkOrder({"D", "E", "F"});
  EXPECT_EQ(CountOf(journal, "A.OnDestroy"), 1);
}

TEST_F(SceneLoad, PersistentObjectsSurviveAReloadWhileSceneObjectsAreMadeAfresh) {
  bool isFirstBuild = true;
  SceneObject* keeper = nullptr;
  engine.RegisterScene("Level", [&](Scene&) {
    Make("Thing");
    // The builder runs again on reload. Without this flag it would make a second Keeper and spoil
    // the counts of one further down.
    if (isFirstBuild) {
      keeper = Make("Keeper");
      keeper->AddComponent<KeepAcrossLoads>();
    }
    isFirstBuild = false;
  });
  engine.RegisterScene("Other", [&](Scene&) { Make("Elsewhere"); });
  driver.OpenScene("Level");
  driver.Step(2);
  // Only Thing is left among the roots, since Keeper moved to the persistent scene when it woke.
  ASSERT_EQ(engine.ActiveScene()->Roots().size(), 1u);
  SceneObject* oldThing = engine.ActiveScene()->Roots()[0].get();
  ObjectRef oldThingRef(oldThing), keeperRef(keeper);

  engine.ReloadActiveScene();
  driver.Step();
  EXPECT_FALSE(oldThingRef);
  EXPECT_EQ(keeperRef.Get(), keeper);
  EXPECT_EQ(keeper->GetScene(), &engine.PersistentScene());
  ASSERT_EQ(engine.ActiveScene()->Roots().size(), 1u);
  SceneObject* newThing = engine.ActiveScene()->Roots()[0].get();
  // Ids are compared instead of addresses, because the new object may occupy memory the old one
  // has freed. The reference still knows its id after its object is gone.
  EXPECT_NE(newThing->Id(), oldThingRef.Id());
  // The step that performs the reload wakes and starts the new object but does not update it yet.
  EXPECT_EQ(newThing->GetComponent<LifecycleRecorder>()->updateCount, 0);
  EXPECT_EQ(CountOf(journal, "Thing.Awake"), 2);
  EXPECT_EQ(CountOf(journal, "Thing.Start"), 2);
  EXPECT_EQ(CountOf(journal, "Thing.OnDestroy"), 1);

  engine.LoadScene("Other");
  driver.Step(2);
  EXPECT_EQ(CountOf(journal, "Thing.OnDestroy"), 2);
  EXPECT_EQ(keeperRef.Get(), keeper);
  EXPECT_EQ(CountOf(journal, "Keeper.Awake"), 1);
  EXPECT_EQ(CountOf(journal, "Keeper.Start"), 1);
  EXPECT_EQ(CountOf(journal, "Keeper.OnDestroy"), 0);
  // Three steps had passed by the end of the reload, so a count above 3 shows that updates went on
  // after the second load was requested.
  EXPECT_GT(keeper->GetComponent<LifecycleRecorder>()->updateCount, 3);
}

TEST_F(SceneLoad, ObjectsTheBuilderKeepsAcrossLoadsWakeWithTheScene) {
  bool isFirstBuild = true;
  Open([&](Scene&) {
    Make("Here");
    // Here the request comes from the builder and not from Awake, so the object is already marked
    // as kept when its first Awake is due and must not miss it.
    if (isFirstBuild) engine.DontDestroyOnLoad(Make("Kept"));
    isFirstBuild = false;
  });
  EXPECT_EQ(CountOf(journal, "Kept.Awake"), 1);
  EXPECT_EQ(CountOf(journal, "Kept.Start"), 1);
  engine.ReloadActiveScene();
  driver.Step();
  EXPECT_EQ(CountOf(journal, "Kept.Awake"), 1) << "woken once, not at every load";
}

namespace {
// Leaves something behind when it goes, as an effect spawned on destruction would.
struct LeavesDebris : ComponentOf<LeavesDebris> {
  // Runs while the old scene is being torn down, when a new object could end up in the persistent
  // scene or in the next one. The test below rules out both.
  void OnDestroy() override { Engine::Current().CreateObject("Debris"); }
};
}  // namespace

TEST_F(SceneLoad, WhatObjectsCreateAsTheirSceneUnloadsGoesWithThatScene) {
  engine.RegisterScene("Other", [&](Scene&) { Make("Elsewhere"); });
  Open([&](Scene&) { Make("Leaving")->AddComponent<LeavesDebris>(); });
  engine.LoadScene("Other");
  driver.Step();
  // An object made with no scene open becomes persistent, as EarlyKeeper does above. Debris
  // treated that way would stay through later loads.
  EXPECT_TRUE(engine.PersistentScene().Roots().empty());
  ASSERT_EQ(engine.ActiveScene()->Roots().size(), 1u);
  EXPECT_EQ(engine.ActiveScene()->Roots()[0]->Name(), "Elsewhere");
}
