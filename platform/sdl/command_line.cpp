/*
 * Turns the program's arguments into the app's options, or into a message that ends the run. One
 * pass over the arguments checks and stores each option as it comes; rules that tie two options
 * together wait until the pass is over. The first problem stops the parsing, and options stored
 * before it stay changed, so the options are complete only when the result is Run.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_app.h"

namespace {
constexpr const char* USAGE =
    "usage: tessarune [--size WIDTHxHEIGHT] [--dpi N] [--data FOLDER] [--verbose] [--ads MODE] [--scene NAME]\n"
    "                 [--screenshot FILE.png --after SECONDS [--dump FILE]]\n"
    "                 [--quit-after SECONDS]\n"
    "  --screenshot FILE  render offscreen (no display needed), save a PNG after --after game seconds, and quit\n"
    "  --after SECONDS    game time to step, at 60 frames a second, before the screenshot (default 0)\n"
    "  --size WxH         window or picture size in pixels\n"
    "  --dpi N            screen density (default: the display's own; 420 for a screenshot)\n"
    "  --dump FILE        after the screenshot, write the game's state as one line of JSON\n"
    "  --data FOLDER      where the game keeps its saved data, reports and crash notes\n"
    "  --verbose          information lines of the log go to standard error too\n"
    "  --scene NAME       the scene to open first: Main (the menu, the default) or Game\n"
    "  --ads MODE         how adverts load: online, offline or fail:MESSAGE (default: TESSARUNE_ADS, else online)\n"
    "  --quit-after SECONDS  in a window: quit as the app would after that much time, printing the frames drawn\n";

// The number must use up the whole text: "1.5" passes, "1.5s" stops at the s and fails. The finite
// check turns away "inf" and "nan", which strtod accepts. The value is overwritten even on
// failure.
bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && std::isfinite(value);
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so in "1080x1920x2" the second part is "1920x2", which is no number.
  size_t x = text.find('x');
  double w = 0, h = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  // Range and wholeness are tested on the doubles, so the conversion to int below cannot overflow.
  // Width and height stay untouched when the size is refused.
  if (w < 16 || h < 16 || w > 8192 || h > 8192 || w != std::floor(w) || h != std::floor(h)) return false;
  width = int(w), height = int(h);
  return true;
}
}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, SdlApp::Options& options, std::string& message) {
  bool hasAfter = false;
  auto fail = [&](const std::string& why) {
    message = why + "\n" + USAGE;
    return CommandLine::Error;
  };
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // Help ends the parsing at once: later arguments are not looked at, but an error earlier on
    // the line wins.
    if (option == "--help" || option == "-h") {
      message = USAGE;
      return CommandLine::Help;
    }
    if (option == "--verbose") {
      options.isVerbose = true;
      continue;
    }
    // A new option with a value needs its name here and a branch of its own below; without the
    // branch its value would land in the data folder.
    bool takesValue = option == "--screenshot" || option == "--after" || option == "--size" || option == "--data" ||
                      option == "--quit-after" || option == "--dpi" || option == "--dump" || option == "--ads" ||
                      option == "--scene";
    if (!takesValue) return fail("unknown option: " + option);
    if (i + 1 >= argc) return fail(option + " needs a value");
    // The next argument is taken as the value whatever it looks like, so "--dump --verbose" names
    // a file "--verbose".
    std::string value = argv[++i];
    if (option == "--screenshot") {
      if (value.empty()) return fail("--screenshot needs a file name");
      options.screenshotPath = value;
    } else if (option == "--scene") {
      if (value != "Main" && value != "Game") return fail("--scene needs Main or Game, not " + value);
      options.firstScene = value;
    } else if (option == "--ads") {
      options.adMode = AdMode::Parse(value);
      if (!options.adMode) return fail("--ads needs online, offline or fail:MESSAGE, not " + value);
    } else if (option == "--after") {
      if (!ParseNumber(value, options.screenshotAfter) || options.screenshotAfter < 0)
        return fail("--after needs a number of seconds, not " + value);
      hasAfter = true;
    } else if (option == "--quit-after") {
      if (!ParseNumber(value, options.quitAfter) || options.quitAfter <= 0)
        return fail("--quit-after needs a number of seconds, not " + value);
    } else if (option == "--size") {
      if (!ParseSize(value, options.width, options.height)) return fail("--size needs WIDTHxHEIGHT, not " + value);
    } else if (option == "--dpi") {
      double dpi = 0;
      if (!ParseNumber(value, dpi) || dpi <= 0 || dpi > 10000) return fail("--dpi needs a positive number, not " + value);
      options.dpi = float(dpi);
    } else if (option == "--dump") {
      if (value.empty()) return fail("--dump needs a file name");
      options.dumpPath = value;
    } else {
      // Only --data is left at this point. An empty value is accepted, and SdlApp treats it as no
      // folder given.
      options.dataFolder = value;
    }
  }
  // Checked after the loop so that the options may come in any order. The flag is needed because
  // "--after 0" stores a valid zero, whereas a given --quit-after is above zero and shows by its
  // value.
  if (hasAfter && options.screenshotPath.empty()) return fail("--after only goes with --screenshot");
  if (options.quitAfter > 0 && !options.screenshotPath.empty()) return fail("--quit-after only goes with a window");
  if (!options.dumpPath.empty() && options.screenshotPath.empty()) return fail("--dump only goes with --screenshot");
  return CommandLine::Run;
}
