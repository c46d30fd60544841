#pragma once
#include <functional>
#include <string>

// What the page's script can ask of the running game for tests (players never
// see it): window.tessarune.dump() returns the dump's text,
// window.tessarune.fingerFor(holder, row, col) the page point to drag to, and
// window.tessarune.set(key, value) writes a number or a text to the store, as
// the simulator's `set` does, for the next launch to read.
struct PageProbe {
  std::function<std::string()> dump;
  std::function<std::string(int holder, int row, int col)> fingerFor;
  std::function<void(const std::string& key, const std::string& valueJson)> set;
};

// The probe the page's exported functions call; replaces any earlier one.
void InstallPageProbe(PageProbe probe);
