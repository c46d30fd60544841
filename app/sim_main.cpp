// tessarune-sim: the real game on the headless driver, scripted or autoplayed.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

#include "app/scenario/autoplayer.h"
#include "app/scenario/scenario_runner.h"

namespace {
int Usage() {
  std::cerr << "usage: tessarune-sim [--data DIR] [--seed N] [--debug] [--dt SECONDS] SCRIPT|-\n"
               "       tessarune-sim --autoplay GAMES [--seed N] [--data DIR]\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  ScenarioRunner::Options options;
  std::string script;
  int games = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--debug") {
      options.isDebug = true;
    } else if (arg == "--data" || arg == "--seed" || arg == "--dt" || arg == "--autoplay") {
      const char* value = next();
      if (!value) return Usage();
      try {
        if (arg == "--data") options.dataFolder = value;
        if (arg == "--seed") options.seed = std::stoull(value);
        if (arg == "--dt") options.frameStep = std::stof(value);
        if (arg == "--autoplay") games = std::stoi(value);
      } catch (const std::exception&) {
        std::cerr << "tessarune-sim: " << arg << " needs a number, not '" << value << "'\n";
        return 2;
      }
      if (arg == "--dt" && !(options.frameStep > 0 && options.frameStep <= 1)) {
        std::cerr << "tessarune-sim: --dt must be between 0 and 1 second\n";
        return 2;
      }
    } else if (script.empty() && (arg == "-" || arg[0] != '-')) {
      script = arg;
    } else {
      return Usage();
    }
  }
  ScenarioRunner runner(options, std::cout, std::cerr);
  if (games > 0) return Autoplay(runner, games, std::cout);
  if (script.empty()) return Usage();
  if (script == "-") return runner.Run(std::cin);
  std::ifstream file(script);
  if (!file) {
    std::cerr << "tessarune-sim: cannot read " << script << '\n';
    return 2;
  }
  return runner.Run(file);
}
