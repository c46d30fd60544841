/*
 * Lets the page's script query and change the running game through one installed probe. Where a
 * callback is not set, queries answer with the text null and a set does nothing.
 */
#include "platform/web/page_probe.h"

#include <emscripten.h>

namespace {
PageProbe& Installed() {
  static PageProbe probe;
  return probe;
}

// The text stays valid until the next call; the page copies it at once.
const char* Keep(std::string text) {
  // Static, because the returned pointer must outlive this call.
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}
}  // namespace

void InstallPageProbe(PageProbe probe) { Installed() = std::move(probe); }

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* tessarune_dump() {
  return Keep(Installed().dump ? Installed().dump() : "null");
}

EMSCRIPTEN_KEEPALIVE const char* tessarune_finger_for(int holder, int row, int col) {
  return Keep(Installed().fingerFor ? Installed().fingerFor(holder, row, col) : "null");
}

EMSCRIPTEN_KEEPALIVE void tessarune_set(const char* key, const char* valueJson) {
  if (Installed().set) Installed().set(key, valueJson);
}
}
