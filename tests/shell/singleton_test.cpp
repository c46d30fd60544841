/*
 * Checks the two singleton bases and Config inside a headless engine. A scene-bound manager is
 * replaced on reload, while a process-wide service sits in the persistent scene and outlives scene
 * changes; in both, a later duplicate loses its own object and the first stays. An object is
 * marked destroyed at once but stays in its scene's root list until a later step, so the tests
 * look both before and after stepping.
 */
#include "shell/singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/headless/headless_driver.h"
#include "shell/config.h"

// At namespace scope so that the made object's name is the bare type name.
struct SceneBoundManager : Singleton<SceneBoundManager> {};
// A test compares this type's name as text, so renaming it means changing the expected string too.
struct ProcessWideService : SingletonDontDestroy<ProcessWideService> {};

namespace {
// Puts a process-wide flag back when the test ends.
template <class T>
class Restore {
 public:
  // Inside the parentheses, value is the parameter: the member refers to the caller's flag, which
  // must outlive this object, and saved takes a copy.
  explicit Restore(T& value) : value(value), saved(value) {}
  // Runs also when a failed ASSERT returns early, so later tests in the process find the old
  // value.
  ~Restore() { value = saved; }

 private:
  T& value;
  T saved;
};

// Only makes up a path and creates nothing; the caller removes the folder. Two random numbers keep
// simultaneous runs apart.
std::filesystem::path FreshFolder() {
  std::random_device source;
  return std::filesystem::temp_directory_path() / ("tessarune-shell-" + std::to_string(source()) + std::to_string(source()));
}

class SingletonTest : public ::testing::Test {
 protected:
  // A scene of objects that each carry one T, named as given.
  template <class T>
  void RegisterSceneOf(const std::string& scene, std::vector<std::string> objects) {
    // The names are captured by value because the callback runs when the scene loads, after
    // RegisterSceneOf has returned. Objects are made in list order, so the first name gets its
    // component first.
    engine.RegisterScene(scene, [this, objects](Scene&) {
      for (auto& name : objects) engine.CreateObject(name)->AddComponent<T>();
    });
  }
  HeadlessDriver driver;
  // Must stay below driver: members are initialised in the order they are declared.
  Engine& engine = driver.GetEngine();
};

using SceneSingleton = SingletonTest;
using PersistentSingleton = SingletonTest;
}  // namespace

TEST(Config, CreationStepGreetsAndTellsTheFirstLaunchApart) {
  Restore keepFlag(Config::isFirstTime);
  std::filesystem::path folder = FreshFolder();
  for (bool isFirstLaunch : {true, false}) {
    SCOPED_TRACE(isFirstLaunch ? "first launch" : "second launch");
    HeadlessDriver::Options options;
    // Both rounds share one folder, so the second finds what the first stored. Each driver is
    // destroyed at the end of its round, before the next one opens the folder.
    options.dataFolder = folder;
    HeadlessDriver driver(options);
    // Starts at the wrong value, so the check passes only if the launch sets the flag.
    Config::isFirstTime = !isFirstLaunch;
    driver.GetEngine().RegisterScene("Start", [&](Scene&) { driver.GetEngine().CreateObject("Config")->AddComponent<Config>(); });
    driver.OpenScene("Start");
    EXPECT_TRUE(driver.GetLog().Contains("Hello from Config"));
    EXPECT_EQ(Config::isFirstTime, isFirstLaunch);
  }
  std::filesystem::remove_all(folder);
}

TEST(Config, LogsOnlyInDebugMode) {
  Restore keepDebug(Config::isDebug);
  HeadlessDriver driver;
  for (bool isDebug : {false, true}) {
    SCOPED_TRACE(isDebug);
    Config::isDebug = isDebug;
    // The driver serves both rounds, so older lines must go before the three calls are counted.
    driver.GetLog().Clear();
    Config::Log("plain");
    Config::LogWarning("careful");
    Config::LogError("broken");
    const auto& lines = driver.GetLog().Lines();
    if (!isDebug) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Log::Level::Info);
    EXPECT_EQ(lines[0].message, "plain");
    EXPECT_EQ(lines[1].level, Log::Level::Warning);
    EXPECT_EQ(lines[1].message, "careful");
    EXPECT_EQ(lines[2].level, Log::Level::Error);
    EXPECT_EQ(lines[2].message, "broken");
  }
}

TEST_F(SceneSingleton, SecondManagerDestroysItsOwnObjectAndTheFirstStays) {
  RegisterSceneOf<SceneBoundManager>("Level", {"First", "Second"});
  driver.OpenScene("Level");
  SceneBoundManager* first = SceneBoundManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject->Name(), "First");
  const auto& roots = engine.ActiveScene()->Roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_TRUE(roots[1]->IsDestroyed());

  // One added later, in the running scene, goes the same way.
  SceneObject* late = engine.CreateObject("Late");
  late->AddComponent<SceneBoundManager>();
  EXPECT_TRUE(late->IsDestroyed());
  driver.Step();
  EXPECT_EQ(SceneBoundManager::Instance(), first);
  EXPECT_EQ(engine.ActiveScene()->Roots().size(), 1u);

  // A manager whose object is being destroyed counts as none at once.
  engine.Destroy(first->gameObject);
  EXPECT_EQ(SceneBoundManager::Instance(), nullptr);
}

TEST_F(SceneSingleton, AfterAReloadTheNewScenesManagerIsTheInstance) {
  RegisterSceneOf<SceneBoundManager>("Level", {"Manager"});
  driver.OpenScene("Level");
  // An ObjectRef can still be asked once the object is gone, where a raw pointer would dangle. IDs
  // are compared below because a new object may reuse the old address.
  ObjectRef old(SceneBoundManager::Instance()->gameObject);
  engine.ReloadActiveScene();
  driver.Step();
  ASSERT_FALSE(old);
  SceneBoundManager* current = SceneBoundManager::Instance();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current->gameObject->Id(), old.Id());
  EXPECT_FALSE(current->gameObject->IsDestroyed());
  EXPECT_EQ(current->gameObject->GetScene(), engine.ActiveScene());
}

TEST_F(PersistentSingleton, InstanceMakesOneNamedAfterItsTypeThatOutlivesSceneChanges) {
  RegisterSceneOf<SceneBoundManager>("Level", {"Unrelated"});
  engine.RegisterScene("Other", [](Scene&) {});
  driver.OpenScene("Level");
  // Counted first, so the checks hold whatever else the persistent scene contains: the service
  // must add exactly one.
  size_t persistentBefore = engine.PersistentScene().Roots().size();

  ProcessWideService* service = ProcessWideService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject->Name(), "ProcessWideService");
  EXPECT_EQ(service->gameObject->GetScene(), &engine.PersistentScene());
  EXPECT_EQ(ProcessWideService::Instance(), service);
  EXPECT_EQ(engine.PersistentScene().Roots().size(), persistentBefore + 1);

  ObjectRef object(service->gameObject);
  engine.LoadScene("Other");
  driver.Step(2);
  EXPECT_EQ(object.Get(), service->gameObject);
  EXPECT_EQ(ProcessWideService::Instance(), service);
  EXPECT_EQ(engine.PersistentScene().Roots().size(), persistentBefore + 1);
}

TEST_F(PersistentSingleton, DuplicateInALaterSceneIsDestroyedAndTheFirstStaysRegistered) {
  RegisterSceneOf<ProcessWideService>("First", {"Original"});
  RegisterSceneOf<ProcessWideService>("Later", {"Duplicate"});
  driver.OpenScene("First");
  ProcessWideService* original = ProcessWideService::Instance();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->gameObject->Name(), "Original");
  EXPECT_EQ(original->gameObject->GetScene(), &engine.PersistentScene());
  ObjectRef originalObject(original->gameObject);

  engine.LoadScene("Later");
  driver.Step();
  ASSERT_EQ(engine.ActiveScene()->Name(), "Later");
  // After one step the duplicate is marked but still listed; the next step empties the scene.
  ASSERT_EQ(engine.ActiveScene()->Roots().size(), 1u);
  EXPECT_TRUE(engine.ActiveScene()->Roots()[0]->IsDestroyed());
  driver.Step();
  EXPECT_TRUE(engine.ActiveScene()->Roots().empty());
  EXPECT_EQ(originalObject.Get(), original->gameObject);
  EXPECT_EQ(ProcessWideService::Instance(), original);
  EXPECT_EQ(engine.PersistentScene().Roots().size(), 1u);
}
