#pragma once
#include <functional>
#include <string>

// What the page's script can ask of the running game for tests (players never
// see it): window.tessarune.dump() returns the dump's text, and
// window.tessarune.fingerFor(holder, row, col) the page point to drag to.
struct PageProbe {
  std::function<std::string()> dump;
  std::function<std::string(int holder, int row, int col)> fingerFor;
};

// The probe the page's exported functions call; replaces any earlier one.
void InstallPageProbe(PageProbe probe);
