#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/physics.h"

TEST(OverlapPoint, SkipsDisabledCollidersInactiveAndDestroyedObjects) {
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  BoxCollider2D *disabled = nullptr, *onInactive = nullptr, *underInactive = nullptr, *onDestroyed = nullptr,
                *last = nullptr;
  engine.RegisterScene("Test", [&](Scene&) {
    // Every box covers the origin; the first usable one in hierarchy order wins.
    auto box = [&](const char* name, SceneObject* parent = nullptr) {
      return engine.CreateObject(name, parent)->AddComponent<BoxCollider2D>();
    };
    disabled = box("Disabled");
    onInactive = box("Inactive");
    SceneObject* inactiveParent = engine.CreateObject("InactiveParent");
    underInactive = box("UnderInactive", inactiveParent);
    onDestroyed = box("Destroyed");
    last = box("Last");
    last->size = {2, 2};
    last->gameObject->localScale = {3, 1, 1};  // 6 wide, 2 high
  });
  driver.OpenScene("Test");
  disabled->enabled = false;
  onInactive->gameObject->SetActive(false);
  underInactive->gameObject->Parent()->SetActive(false);
  engine.Destroy(onDestroyed->gameObject);

  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), last);
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.9f, 0}), last);
  EXPECT_EQ(Physics2D::OverlapPoint({3.1f, 0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.1f, 0}), nullptr);

  disabled->enabled = true;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), disabled);
}

// The index of colliders follows the scene as it changes after the load: boxes
// added or woken later are found, freed ones leave it, and of two boxes over
// the point the one earlier in the hierarchy wins whatever joined first.
TEST(OverlapPoint, FollowsTheSceneAsItChanges) {
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  SceneObject *first = nullptr, *sleeper = nullptr;
  engine.RegisterScene("Test", [&](Scene&) {
    first = engine.CreateObject("First");
    sleeper = engine.CreateObject("Sleeper");
    sleeper->AddComponent<BoxCollider2D>();
    sleeper->SetActive(false);  // never woken at the load
  });
  driver.OpenScene("Test");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), nullptr);

  sleeper->SetActive(true);
  auto* woken = sleeper->GetComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), woken);

  auto* added = first->AddComponent<BoxCollider2D>();  // joins last, comes first in the hierarchy
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), added);

  SceneObject* copy = engine.Instantiate(*first);
  engine.Destroy(first);
  driver.Step();  // frees it
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), woken) << "the copy comes after the sleeper";
  EXPECT_EQ(engine.Colliders().size(), 2u);

  engine.Destroy(sleeper);
  driver.Step();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0, 0}), copy->GetComponent<BoxCollider2D>());
  engine.LoadScene("Test");
  driver.Step();
  EXPECT_TRUE(engine.Colliders().empty()) << "the old scene's boxes left with it; the new sleeper is not awake";
}
