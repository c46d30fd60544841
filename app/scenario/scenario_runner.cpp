/*
 * Runs scripts of one command a line against the real game on a headless driver. Run cuts each
 * line into words and hands them to Execute, whose error message ends the script, while a control
 * that cannot be pressed just now only brings a warning on err. Launch builds the driver, the
 * finger and the recording clients; before it, commands can reach only the store and the advert
 * mode. The data folder and the advert mode outlive a launch, so a second one finds what the first
 * left.
 */
#include "app/scenario/scenario_runner.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <type_traits>

#include "board/board_manager.h"
#include "scenes/game_content.h"
#include "services/ad.h"
#include "services/house_ad_view.h"
#include "shell/alert.h"
#include "shell/config.h"
#include "shell/daily_game.h"

namespace {
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Parses the whole text or nothing: "12x" stops at the x, short of `last`, and gives no value.
// Numbers out of T's range give none either.
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const char* last = text.data() + text.size();
  const char* end = nullptr;
  if constexpr (std::is_floating_point_v<T>) {
    // Not every standard library parses floating point with from_chars.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* stop = nullptr;
    // strtod sets errno on a range error but never clears it, so an older ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    value = T(std::strtod(text.c_str(), &stop));
    if (errno == ERANGE) return std::nullopt;
    end = stop;
  } else {
    auto [stop, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc()) return std::nullopt;
    end = stop;
  }
  if (end != last) return std::nullopt;
  return value;
}

// A whole number, as the usage line prints it through an int.
constexpr double MAX_WAIT_SECONDS = 3600;
// Accepts `first` up to but not including `limit`: with a limit of 3, "2" passes and "3" or "-1"
// does not.
std::optional<int> Index(const std::string& text, int limit, int first = 0) {
  auto value = Number<int>(text);
  if (!value || *value < first || *value >= limit) return std::nullopt;
  return value;
}

// A finger may aim a block this far past the board's edges, where it drops nothing.
constexpr int OFF_BOARD = 5;
// Takes -5 to BOARD_SIDE + 4, the same span CELL_RANGE prints; the two must change together.
std::optional<int> RowOrColumn(const std::string& text) { return Index(text, BOARD_SIDE + OFF_BOARD, -OFF_BOARD); }
// The rows and columns a usage line names.
const std::string CELL_RANGE = "ROW and COL 0-" + std::to_string(BOARD_SIDE - 1) + ", or " +
                               std::to_string(-OFF_BOARD) + " to " + std::to_string(BOARD_SIDE - 1 + OFF_BOARD) +
                               " past the board";

// The rest of the line after the word `after`, trimmed.
std::string RestOfLine(const std::string& line, const std::string& after, size_t from = 0) {
  // `from` lets the caller skip earlier words. When `after` is not found the value is empty.
  size_t at = line.find(after, from);
  std::string value = at == std::string::npos ? "" : line.substr(at + after.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r' || value.back() == '\t')) value.pop_back();
  return value;
}
}  // namespace

ScenarioRunner::ScenarioRunner(Options options, std::ostream& out, std::ostream& err)
    : options(std::move(options)), out(out), err(err) {
  // The parameter of the same name has been moved from, so the member is read through this->.
  dataFolder = this->options.dataFolder;
  if (dataFolder.empty()) {
    std::random_device source;
    // The random suffix keeps runs at the same time out of each other's folders.
    dataFolder = std::filesystem::temp_directory_path() / ("tessarune-sim-" + std::to_string(source()));
    // Only a folder made up here is removed by the destructor; one the caller named stays.
    ownsDataFolder = true;
  }
  std::filesystem::create_directories(dataFolder);
  Config::isDebug = this->options.isDebug;
  // No engine exists yet, so the choice is given the runner's own log.
  adMode = ChooseAdMode(this->options.adMode, offlineLog);
}

ScenarioRunner::~ScenarioRunner() {
  // The finger was built on the driver, so it goes first. The driver and the offline store go
  // before the folder they work in is removed.
  finger.reset();
  driver.reset();
  offlineStore.reset();
  if (ownsDataFolder) {
    // With an error code, a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
}

// Gives the running app's store, or opens one on the data folder at first need, so that set and
// unset work before a launch. The reference goes stale at the next Launch, which destroys either
// store.
Store& ScenarioRunner::StoreNow() {
  if (driver) return driver->GetEngine().GetStore();
  if (!offlineStore) {
    offlineStore = std::make_unique<Store>(dataFolder / "store.sqlite3", offlineLog);
    offlineStore->SetDurability(options.storeDurability);
  }
  return *offlineStore;
}

void ScenarioRunner::Launch(const std::string& scene) {
  // A second launch is the app started again after its process was ended.
  finger.reset();
  driver.reset();
  // Closed before the new driver gets the same folder, so values set beforehand are not held by a
  // second open store.
  offlineStore.reset();
  HeadlessDriver::Options driverOptions;
  driverOptions.dataFolder = dataFolder;
  driverOptions.seed = options.seed;
  driverOptions.frameStep = options.frameStep;
  driverOptions.screen = options.screen;
  driverOptions.assetsFolder = options.assetsFolder;
  // A new process has opened no day's board yet; a link's day (DailyGame::linked) stays for its menu.
  DailyGame::opening.reset();
  driver = std::make_unique<HeadlessDriver>(driverOptions);
  probe.OnLaunch();
  Engine& engine = driver->GetEngine();
  engine.GetStore().SetDurability(options.storeDurability);
  engine.GetLog().echoInfo = options.isVerbose;
  // The link is only recorded. The lambda keeps `this`, so the runner must stay where it is while
  // the driver lives.
  engine.linkOpener = [this](const std::string& url) {
    probe.RecordLink(url);
    return true;
  };
  // Reports and vibrations are kept for the dump; the share sheet stays the machine's own.
  engine.clients.analytics = probe.Analytics();
  engine.clients.haptics = probe.Haptics();
  // Reads adMode when the network is made, not now, so an ads command given in between still
  // counts.
  engine.clients.adNetwork = [this, &log = engine.GetLog()] { return std::make_unique<HouseAdNetwork>(log, adMode); };
  // The clients above are replaced before the scene opens, so that scene code finds them from its
  // start.
  RegisterGameContent(engine);
  finger = std::make_unique<Finger>(*driver);
  driver->OpenScene(scene);
}

void ScenarioRunner::ForgetRecords() {
  if (driver) probe.Forget(driver->GetEngine(), driver->Audio());
}

int ScenarioRunner::Run(std::istream& script) {
  std::string line;
  // Blank and comment lines count too, so the number in an error matches the script's own line.
  for (int number = 1; !isQuit && std::getline(script, line); ++number) {
    // A # starts a comment anywhere, even inside a value: "set name text a#b" stores "a".
    std::string command = line.substr(0, line.find('#'));
    std::vector<std::string> words = Words(command);
    if (words.empty()) continue;
    // The uncut command goes along with the words, because set and ads take values whose inner
    // spaces the words have lost.
    if (auto error = Execute(words, command)) {
      err << "line " << number << ": " << *error << '\n';
      return 2;
    }
    // The app asked to end itself (the menu's back key): it quits as the device would end it.
    if (!isQuit && driver && driver->GetEngine().IsQuitRequested()) {
      driver->SendQuit();
      // Ends the loop, so the script's remaining lines are not run and the result is still 0.
      isQuit = true;
    }
  }
  return 0;
}

std::optional<std::string> ScenarioRunner::Set(const std::vector<std::string>& words, const std::string& line) {
  if (words.size() < 3) return "usage: set KEY int N | set KEY text VALUE...";
  if (words[2] == "int") {
    auto value = words.size() == 4 ? Number<int>(words[3]) : std::nullopt;
    if (!value) return "set " + words[1] + " int needs one whole number";
    StoreNow().SetInt(words[1], *value);
    return std::nullopt;
  }
  if (words[2] != "text") return "set takes int or text, not '" + words[2] + "'";
  // The value is the rest of the line after the word "text", which may be empty.
  size_t at = line.find("text", line.find(words[1]) + words[1].size()) + 4;
  std::string value = at < line.size() ? line.substr(at) : "";
  // Only the one separating space goes; further leading spaces belong to the value, while trailing
  // ones are dropped.
  if (!value.empty() && value[0] == ' ') value.erase(0, 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
  StoreNow().SetString(words[1], value);
  return std::nullopt;
}

std::optional<std::string> ScenarioRunner::SetAdMode(const std::vector<std::string>& words, const std::string& line) {
  const char* usage = "usage: ads online|offline|fail MESSAGE...";
  if (words.size() < 2) return usage;
  std::optional<AdMode> mode;
  // A failing mode needs its message, so a bare "ads fail" gets the usage line. For "ads fail no
  // network" the search starts at 3 and the message is "no network".
  if (words[1] == "fail" && words.size() > 2)
    mode = AdMode::Failing(RestOfLine(line, "fail", line.find("ads") + 3));
  else if (words.size() == 2 && words[1] != "fail")
    mode = AdMode::Parse(words[1]);
  if (!mode) return usage;
  adMode = *mode;
  // The stored mode reaches only networks made later, so one already running is told as well.
  if (HouseAdNetwork* network = Network()) network->SetMode(adMode);
  return std::nullopt;
}

HouseAdNetwork* ScenarioRunner::Network() {
  Ad* ad = driver ? Ad::Existing() : nullptr;
  // The cast also gives null when the network in use is of another kind.
  return ad ? dynamic_cast<HouseAdNetwork*>(ad->NetworkInUse()) : nullptr;
}

Json ScenarioRunner::AdNetworkState() {
  HouseAdNetwork* network = Network();
  // Without a network a default status stands in, so the dump has the same keys before and after
  // the adverts start.
  HouseAdNetwork::Status status = network ? network->CurrentStatus() : HouseAdNetwork::Status{};
  return {{"mode", (network ? network->Mode() : adMode).Name()},
          {"banner", HouseAdNetwork::Name(status.banner)},
          {"interstitial", HouseAdNetwork::Name(status.interstitial)},
          {"rewarded", HouseAdNetwork::Name(status.rewarded)}};
}

// Needs a running driver, which Execute has checked. A missing advert is an error and ends the
// script; a close control not yet shown is only a warning.
std::optional<std::string> ScenarioRunner::Advert(const std::vector<std::string>& words) {
  if (words.size() != 2 || (words[1] != "finish" && words[1] != "close")) return "usage: ad finish|close";
  HouseAdNetwork* network = Network();
  if (!network || network->OnScreen().card == HouseAdNetwork::CardKind::None) return "no advert is on screen";
  if (words[1] == "finish") {
    network->FinishCard();
  } else {
    SceneObject* close = GameProbe::FindObject(driver->GetEngine(), HouseAdView::CLOSE);
    if (!close || !close->ActiveInHierarchy()) {
      err << "warning: the advert's close control is not shown yet; nothing pressed\n";
      return std::nullopt;
    }
    // Close goes through a click like a player's, whereas finish is told to the network directly.
    finger->Click(close);
  }
  // The network answers on its next frame and the game hears it on the one after.
  driver->Step(2);
  return std::nullopt;
}

// An unknown name is a mistake in the script and ends it; a known control that is hidden or
// disabled only warns, and the script goes on.
std::optional<std::string> ScenarioRunner::Press(const std::vector<std::string>& words) {
  if (words.size() < 2) return "usage: press CONTROL";
  if (words[1] == "dialog") {
    auto index = words.size() == 3 ? Number<int>(words[2]) : std::nullopt;
    if (!index) return "usage: press dialog N";
    return PressDialogButton(*index);
  }
  auto control = std::find_if(GameProbe::Controls().begin(), GameProbe::Controls().end(),
                              [&](auto& entry) { return entry.first == words[1]; });
  if (control == GameProbe::Controls().end()) return "unknown control '" + words[1] + "'";
  Engine& engine = driver->GetEngine();
  SceneObject* object = GameProbe::FindObject(engine, control->second);
  auto* button = object ? object->GetComponent<Button>() : nullptr;
  auto* toggle = object ? object->GetComponent<Toggle>() : nullptr;
  // A control may be a button or a toggle; one that is present and interactable is enough.
  bool isUsable = object && object->ActiveInHierarchy() && ((button && button->interactable) || (toggle && toggle->interactable));
  if (!isUsable) {
    err << "warning: " << words[1] << " is hidden or not interactable; not pressed\n";
    return std::nullopt;
  }
  finger->Click(object);
  return std::nullopt;
}

// Counts from 0 on the last dialog of the stack. The empty check comes first because back() needs
// an element.
std::optional<std::string> ScenarioRunner::PressDialogButton(int index) {
  if (Alert::alertStack.empty()) {
    err << "warning: no dialog is open; nothing pressed\n";
    return std::nullopt;
  }
  std::vector<SceneObject*> buttons = GameProbe::DialogButtons(*Alert::alertStack.back());
  // A script can write a negative number, so both ends are checked before indexing.
  if (index < 0 || index >= int(buttons.size())) {
    err << "warning: the top dialog has no button " << index << "; nothing pressed\n";
    return std::nullopt;
  }
  finger->Click(buttons[index]);
  return std::nullopt;
}

// Needs at least one word; an empty result means success. The commands above the driver check work
// without a running app, and those below it use driver and finger unchecked, so a new command's
// place matters.
std::optional<std::string> ScenarioRunner::Execute(const std::vector<std::string>& words, const std::string& line) {
  const std::string& command = words[0];
  if (command == "set") return Set(words, line);
  if (command == "unset") {
    if (words.size() != 2) return "usage: unset KEY";
    StoreNow().DeleteKey(words[1]);
    return std::nullopt;
  }
  if (command == "ads") return SetAdMode(words, line);
  if (command == "launch") {
    if (words.size() > 2) return "usage: launch [SCENE]";
    Launch(words.size() == 2 ? words[1] : FIRST_SCENE);
    // Launch itself reports nothing; a missing active scene is how an unknown name shows.
    if (!driver->GetEngine().ActiveScene()) return "no scene named '" + words[1] + "'";
    return std::nullopt;
  }
  if (!driver) return "the app is not running; start it with launch";
  if (command == "wait") {
    // The range test below is written as a negation, so nan, which fails every comparison, is
    // refused too.
    auto seconds = words.size() == 2 ? Number<double>(words[1]) : std::nullopt;
    // from_chars takes nan and inf, and a huge wait would never end.
    if (!seconds || !(*seconds >= 0 && *seconds <= MAX_WAIT_SECONDS))
      return "usage: wait SECONDS (0 to " + std::to_string(int(MAX_WAIT_SECONDS)) + ")";
    driver->Advance(*seconds);
    return std::nullopt;
  }
  if (command == "frames") {
    auto frames = words.size() == 2 ? Number<int>(words[1]) : std::nullopt;
    if (!frames || *frames < 0) return "usage: frames N";
    driver->Step(*frames);
    return std::nullopt;
  }
  if (command == "drag" || command == "hold") {
    if (words.size() != 4) return "usage: " + command + " H ROW COL";
    auto holder = Index(words[1], 3), row = RowOrColumn(words[2]), col = RowOrColumn(words[3]);
    if (!holder || !row || !col) return "usage: " + command + " H ROW COL (H 0-2, " + CELL_RANGE + ")";
    if (finger->IsHolding()) return "a block is already held; release it first";
    // The last argument is true for drag alone; hold leaves the block in hand for move and
    // release.
    if (!finger->Drag(*holder, *row, *col, command == "drag")) return "holder " + words[1] + " is empty";
    return std::nullopt;
  }
  if (command == "move") {
    // The word count is checked first, so no missing word is read.
    auto row = words.size() == 3 ? RowOrColumn(words[1]) : std::nullopt;
    auto col = words.size() == 3 ? RowOrColumn(words[2]) : std::nullopt;
    if (!row || !col) return "usage: move ROW COL (" + CELL_RANGE + ")";
    if (!finger->IsHolding()) return "nothing is held; hold a block first";
    finger->MoveTo(*row, *col);
    return std::nullopt;
  }
  if (command == "release") {
    if (!finger->IsHolding()) return "nothing is held";
    finger->Release();
    return std::nullopt;
  }
  if (command == "tap") {
    auto holder = words.size() == 2 ? Index(words[1], 3) : std::nullopt;
    if (!holder) return "usage: tap H (H 0-2)";
    if (!finger->Tap(*holder)) return "holder " + words[1] + " is empty";
    return std::nullopt;
  }
  if (command == "press") return Press(words);
  if (command == "ad") return Advert(words);
  if (command == "key") {
    if (words.size() != 2 || words[1] != "back") return "usage: key back";
    driver->PressBack();
    return std::nullopt;
  }
  if (command == "app") {
    if (words.size() != 2) return "usage: app pause|resume|quit";
    if (words[1] == "pause") driver->SendPause(true);
    else if (words[1] == "resume") driver->SendPause(false);
    else if (words[1] == "quit") {
      driver->SendQuit();
      // Stops Run after this line and keeps it from sending a second quit.
      isQuit = true;
    } else
      return "usage: app pause|resume|quit";
    return std::nullopt;
  }
  if (command == "dump") {
    Json dump = probe.Dump(driver->GetEngine(), driver->Audio());
    // Added here because the mode kept between launches belongs to the runner, not the probe.
    dump["adNetwork"] = AdNetworkState();
    out << JsonLine(dump) << '\n';
    return std::nullopt;
  }
  return "unknown command '" + command + "'";
}
