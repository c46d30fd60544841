/*
 * Carries sharing, vibration and install hints between the game and the page's script. A share's
 * callback waits under a number that the script hands back with its answer; the answer is then
 * queued, and the frame loop's DeliverAnswers runs the callback. The other calls finish at once
 * and keep no state.
 */
#include "platform/web/page_clients.h"

#include <SDL.h>
#include <emscripten.h>

#include <map>
#include <utility>

#include "platform/log.h"

namespace {
struct Answers {
  std::map<int, ShareSheet::Told> waiting;  // by share number
  std::vector<std::pair<ShareSheet::Told, bool>> arrived;
  int nextShare = 0;
};

Answers& Pending() {
  static Answers answers;
  return answers;
}
}  // namespace

void PageShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                           Told told) {
  int share = Pending().nextShare++;
  // Stored before the page is called, so that even an answer given during that call finds it.
  Pending().waiting[share] = std::move(told);
  log.Info("Sharing " + file.string());
  EM_ASM({
    var share = $3;
    Module.tessarunePage.share(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), function (isCopied) {
      Module.ccall('tessarune_share_answered', null, ['number', 'number'], [share, isCopied ? 1 : 0]);
    });
  }, file.c_str(), subject.c_str(), text.c_str(), share);
}

void PageShareSheet::DeliverAnswers() {
  // Emptied before the callbacks run, so that an answer queued by one of them waits for the next
  // call instead of disturbing this loop.
  auto arrived = std::exchange(Pending().arrived, {});
  for (auto& [told, isCopied] : arrived) told(isCopied ? COPIED : NOT_COPIED);
}

void PageHaptics::Vibrate(const std::vector<int>& pattern) {
  // HEAP32 counts in four-byte ints, so the address is divided by 4: byte 4096 is index 1024.
  EM_ASM({
    var pattern = [];
    for (var i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
    Module.tessarunePage.vibrate(pattern);
  }, pattern.data(), int(pattern.size()));
}

bool PageHaptics::CanVibrate() const { return EM_ASM_INT({ return 'vibrate' in navigator ? 1 : 0; }) != 0; }

std::string PageHomeScreen::ManualSteps() {
  static const std::map<std::string, std::string> steps{
      {"share", "Tap Share, then Add to Home Screen."},
      {"menu", "Open the browser's menu, then Add to Home screen."},
      {"file", "Choose File, then Add to Dock."},
  };
  // Room for 15 bytes and the terminator; a longer name is cut, matches no key and gives empty
  // steps.
  char way[16] = {};
  EM_ASM({ stringToUTF8(Module.tessarunePage.manualInstallWay(), $0, $1); }, way, int(sizeof way));
  auto found = steps.find(way);
  return found == steps.end() ? std::string() : found->second;
}

extern "C" {
// The page's script: the clipboard has answered share number `share`.
EMSCRIPTEN_KEEPALIVE void tessarune_share_answered(int share, int isCopied) {
  auto found = Pending().waiting.find(share);
  // A number answered before is no longer waiting, so a repeated answer is dropped.
  if (found == Pending().waiting.end()) return;
  Pending().arrived.emplace_back(std::move(found->second), isCopied != 0);
  Pending().waiting.erase(found);
  // A frame loop asleep at rest wakes for it, as for any event.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}
}
