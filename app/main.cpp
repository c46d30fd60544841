#include <cstdio>
#include <string>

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
  RegisterGameContent(app.GetEngine());
  app.OpenScene(FIRST_SCENE);
  int status = app.Run();
  app.Shutdown();
  return status;
}
