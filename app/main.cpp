/*
 * Runs the game on SDL from its command-line options, registering the content before the first
 * scene opens and writing a JSON state dump after a screenshot when a path is given.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include "app/scenario/game_probe.h"
#include "platform/sdl/sdl_app.h"
#include "scenes/game_content.h"

int main(int argc, char** argv) {
  SdlApp::Options options;
  std::string message;
  CommandLine parsed = ParseCommandLine(argc, argv, options, message);
  if (parsed != CommandLine::Run) {
    std::fputs(message.c_str(), parsed == CommandLine::Help ? stdout : stderr);
    return parsed == CommandLine::Help ? 0 : 2;
  }
  SdlApp app;
  if (!app.Init(options)) return 1;
  bool isDumpWritten = true;
  if (!options.dumpPath.empty())
    app.afterScreenshot = [&](Engine& engine) {
      // A new probe has recorded nothing, so this dump carries all the lines the engine log holds
      // but no analytics, vibrations or links.
      std::ofstream out(options.dumpPath);
      out << JsonLine(GameProbe().Dump(engine)) << '\n';
      isDumpWritten = bool(out);
    };
  RegisterGameContent(app.GetEngine());
  app.OpenScene(options.firstScene.empty() ? FIRST_SCENE : options.firstScene);
  int status = app.Run();
  app.Shutdown();
  if (!isDumpWritten) {
    std::fprintf(stderr, "tessarune: cannot write %s\n", options.dumpPath.c_str());
    return status == 0 ? 1 : status;
  }
  return status;
}
