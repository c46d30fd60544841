// tessarune-sim: the real game on the headless driver, scripted or autoplayed.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/scenario/autoplayer.h"
#include "app/scenario/scenario_runner.h"
#include "shell/calendar_day.h"

namespace {
// Returns the exit code 2, so that main can print the usage and leave in one statement.
int Usage() {
  std::cerr << "usage: tessarune-sim [--data DIR] [--seed N] [--debug] [--verbose] [--dt SECONDS] [--size WxH] [--dpi N] [--ads MODE] [--date YYYY-MM-DD] SCRIPT|-\n"
               "       tessarune-sim --autoplay GAMES [--seed N] [--data DIR] [--ads MODE] [--date YYYY-MM-DD]\n"
               "  --verbose  information lines of the log go to standard error too\n"
               "  --ads MODE online, offline or fail:MESSAGE (default: TESSARUNE_ADS, else online)\n"
               "  --date DAY today's date on the device's calendar (default: the clock's)\n";
  return 2;
}

// --size WxH or --dpi N into the simulated screen.
bool ParseScreen(const std::string& option, const std::string& value, ScreenMetrics& screen) {
  // Takes a whole number from 16 to 8192 with nothing after it. `out` may be written even when the
  // answer is false; main then exits without using the screen.
  auto whole = [](std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 16 && out <= 8192;
  };
  if (option == "--dpi") {
    char* end = nullptr;
    float dpi = std::strtof(value.c_str(), &end);
    screen.dpi = dpi;
    // Empty text needs its own check, as strtof then stops at the terminator just as it does after
    // a good number. A nan fails dpi > 0.
    return !value.empty() && *end == '\0' && dpi > 0 && dpi <= 10000;
  }
  size_t x = value.find('x');
  std::string_view text(value);
  // "390x844" splits at 3 into 390 and 844. A second x would land in the height and be refused.
  return x != std::string::npos && whole(text.substr(0, x), screen.width) && whole(text.substr(x + 1), screen.height);
}
}  // namespace

int main(int argc, char** argv) {
  ScenarioRunner::Options options;
  std::string script;
  int games = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the option's value, so the loop does not read it again as an argument; null
    // when the option comes last.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--debug") {
      options.isDebug = true;
    } else if (arg == "--size" || arg == "--dpi") {
      const char* value = next();
      if (!value || !ParseScreen(arg, value, options.screen)) {
        std::cerr << "tessarune-sim: " << arg << (arg == "--size" ? " needs WIDTHxHEIGHT" : " needs a positive number") << '\n';
        return 2;
      }
    } else if (arg == "--date") {
      const char* value = next();
      std::optional<CalendarDay> day = value ? ParseIsoDay(value) : std::nullopt;
      if (!day) {
        std::cerr << "tessarune-sim: --date needs a day written YYYY-MM-DD\n";
        return 2;
      }
      Today::Set(day);
    } else if (arg == "--verbose") {
      options.isVerbose = true;
    } else if (arg == "--ads") {
      const char* value = next();
      options.adMode = value ? AdMode::Parse(value) : std::nullopt;
      if (!options.adMode) return Usage();
    } else if (arg == "--data" || arg == "--seed" || arg == "--dt" || arg == "--autoplay") {
      const char* value = next();
      if (!value) return Usage();
      // The std::sto functions throw when the text starts with no number or the number is too
      // large; both exceptions derive from std::exception.
      try {
        if (arg == "--data") options.dataFolder = value;
        if (arg == "--seed") options.seed = std::stoull(value);
        if (arg == "--dt") options.frameStep = std::stof(value);
        if (arg == "--autoplay") games = std::stoi(value);
      } catch (const std::exception&) {
        std::cerr << "tessarune-sim: " << arg << " needs a number, not '" << value << "'\n";
        return 2;
      }
      // Negated so that nan, which stof accepts, is refused as well; 0 is refused and 1 allowed.
      if (arg == "--dt" && !(options.frameStep > 0 && options.frameStep <= 1)) {
        std::cerr << "tessarune-sim: --dt must be between 0 and 1 second\n";
        return 2;
      }
    } else if (script.empty() && (arg == "-" || arg[0] != '-')) {
      // Only the first such word is the script, "-" meaning standard input; another one gets the
      // usage text.
      script = arg;
    } else {
      return Usage();
    }
  }
  ScenarioRunner runner(options, std::cout, std::cerr);
  // Autoplay wins over a script given with it. With 0 or fewer games, a script is needed as usual.
  if (games > 0) return Autoplay(runner, games, std::cout, std::cerr);
  if (script.empty()) return Usage();
  if (script == "-") return runner.Run(std::cin);
  std::ifstream file(script);
  if (!file) {
    std::cerr << "tessarune-sim: cannot read " << script << '\n';
    return 2;
  }
  return runner.Run(file);
}
