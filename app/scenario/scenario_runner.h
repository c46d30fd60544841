#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "platform/clients/house_ad_network.h"
#include "platform/executable_folder.h"
#include "platform/headless/headless_driver.h"

// Runs the real game on the headless driver from a script of commands, one a
// line, driving it only through the events a player's device sends.
class ScenarioRunner {
 public:
  struct Options {
    std::filesystem::path dataFolder;  // empty: a fresh temporary folder
    std::optional<uint64_t> seed;
    bool isDebug = false;
    float frameStep = 1.f / 60.f;
    ScreenMetrics screen{};  // the simulated device's screen
    std::filesystem::path assetsFolder = ExecutableFolder();  // the packaged assets, as a desktop build keeps them
    bool isVerbose = false;  // information lines of the log go to standard error too
    std::optional<AdMode> adMode = std::nullopt;  // none: as TESSARUNE_ADS says, else online
    // Scratch for runs whose store nobody needs after a crash (tests, bots).
    Store::Durability storeDurability = Store::Durability::Synced;
  };
  ScenarioRunner(Options options, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();

  // 0 when every line ran; 2 with "line N: ..." on err at the first bad line.
  int Run(std::istream& script);
  // Runs one command; an error message when it cannot.
  std::optional<std::string> Execute(const std::vector<std::string>& words, const std::string& line);

  // For tools built on the runner.
  HeadlessDriver* Driver() { return driver.get(); }
  Finger* GetFinger() { return finger.get(); }
  void Launch(const std::string& scene);
  // Drops what the next dump would report (analytics reports, sounds, log
  // lines, links, advert activity), so that a long run that never dumps
  // keeps flat memory.
  void ForgetRecords();
  // The running launch's house network, or null before the adverts start.
  HouseAdNetwork* Network();

 private:
  std::optional<std::string> Press(const std::vector<std::string>& words);
  // Clicks button `index` of the top dialog, counted as the dump lists them.
  std::optional<std::string> PressDialogButton(int index);
  std::optional<std::string> Set(const std::vector<std::string>& words, const std::string& line);
  std::optional<std::string> SetAdMode(const std::vector<std::string>& words, const std::string& line);
  std::optional<std::string> Advert(const std::vector<std::string>& words);
  Json AdNetworkState();
  Store& StoreNow();

  Options options;
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path dataFolder;
  bool ownsDataFolder = false;
  Log offlineLog;
  std::unique_ptr<Store> offlineStore;  // the store while the app is not running
  std::unique_ptr<HeadlessDriver> driver;
  std::unique_ptr<Finger> finger;
  GameProbe probe;
  AdMode adMode;  // the device's connection, kept across launches
  bool isQuit = false;
};
