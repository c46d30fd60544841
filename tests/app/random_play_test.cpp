// Seeded random sessions through the simulator's script interface, with the
// rules that hold whatever a player does checked after every step. A failure
// names the seed and the step and prints the session as a script, which
// `tessarune-sim --seed SEED` plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>

#include "app/scenario/best_move.h"
#include "board/rules/block_catalog.h"
#include "board/rules/board_geometry.h"
#include "scenario_fixture.h"

namespace {
constexpr int SESSIONS = 200;  // the default run; TESSARUNE_RANDOM_SESSIONS asks for more
constexpr int STEPS_PER_SESSION = 24;
const std::string EMPTY_ROW(BOARD_SIDE, '.');
const Json EMPTY_BOARD = std::vector<std::string>(BOARD_SIDE, EMPTY_ROW);

bool IsGameScreen(const Json& dump) { return dump.value("scene", "") == "Game" && dump.contains("score"); }
bool IsOver(const Json& dump) { return IsGameScreen(dump) && dump["flags"]["isGameOver"].get<bool>(); }
bool IsFresh(const Json& dump) { return dump["score"] == 0 && dump["board"] == EMPTY_BOARD; }
int Stored(const Json& dump, const char* key) { return dump["store"].value(key, 0); }
bool IsSessionErased(const Json& dump) {
  return Stored(dump, "previousScore") == 0 && dump["store"].value("previousSlot", "") == "";
}

// The board as the saved game holds it, in the dump's rows.
Json SavedRows(const Json& dump) {
  std::vector<std::string> rows(BOARD_SIDE, EMPTY_ROW);
  std::istringstream cells(dump["store"].value("previousSlot", ""));
  for (std::string cell; std::getline(cells, cell, '|');) {
    int row = -1, col = -1, color = -1;
    if (std::sscanf(cell.c_str(), "%d-%d=%d", &row, &col, &color) == 3 && row >= 0 && row < BOARD_SIDE && col >= 0 &&
        col < BOARD_SIDE && color >= 0 && color <= 9)
      rows[size_t(row)][size_t(col)] = char('0' + color);
  }
  return rows;
}

// What a relaunch must show after a game that had not ended: every cell it
// shows was there before with its colour, a cell that is gone lies in a line
// that has swept clear, no point is lost (those of a sweep still running
// included, which the shown score has yet to take), and the held blocks stay.
// While a sweep runs, a block may land in its line on cells it has blanked,
// so that the line comes back holding that block's squares alone (five at
// most); the board then is the saved one.
bool ResumesTheSettledGame(const Json& before, const Json& after) {
  if (after["score"].get<int>() < before["settledScore"].get<int>()) return false;
  const Json &was = before["board"], &now = after["board"];
  const bool isSweeping = before["settledScore"] != before["score"];
  if (isSweeping && now != SavedRows(before)) return false;
  const int mostLeft = isSweeping ? 5 : 0;  // squares a line may hold and still count as swept clear
  auto isRowClear = [&](int r) {
    const std::string row = now[r];
    return BOARD_SIDE - int(std::count(row.begin(), row.end(), '.')) <= mostLeft;
  };
  auto isColumnClear = [&](int c) {
    int filled = 0;
    for (int r = 0; r < BOARD_SIDE; ++r) filled += now[r].get<std::string>()[c] != '.';
    return filled <= mostLeft;
  };
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) {
      char a = was[r].get<std::string>()[c], b = now[r].get<std::string>()[c];
      if (b != '.' && b != a) return false;
      if (a != '.' && b == '.' && !isRowClear(r) && !isColumnClear(c)) return false;
    }
  // A game that has scored nothing is not saved, so its blocks are dealt anew.
  for (int h = 0; h < 3 && before["score"] > 0; ++h) {
    const Json &held = before["holders"][h], &kept = after["holders"][h];
    if (held.is_null()) continue;
    if (kept.is_null() || kept["blockID"] != held["blockID"] || kept["colorID"] != held["colorID"]) return false;
  }
  return true;
}

// One step of a session and what the steps before it left.
struct Step {
  std::string command;  // one or more script lines
  Json before, after;   // the dumps on either side
  int bestSeen = 0;     // the highest best score shown so far
  bool isEndedGameLeft = false;  // a game ended and no new one has shown since
  bool Has(const std::string& line) const { return ("\n" + command).find("\n" + line) != std::string::npos; }
  // The game screen opened afresh during the step (it reports its screen name).
  bool OpensGameScreen() const {
    for (const Json& report : after["analytics"])
      if (report.value("screen", "") == "Game Play") return true;
    return false;
  }
};

struct Invariant {
  const char* rule;
  std::function<bool(const Step&)> holds;
};

const Invariant INVARIANTS[] = {
    {"at most one of the pause, out-of-moves and game-over panels is up",
     [](const Step& s) {
       int up = 0;
       for (const Json& panel : s.after["panels"])
         up += panel == "PanelPause" || panel == "PanelOutOfMove" || panel == "GameOverPanel";
       return up <= 1;
     }},
    {"Restart and Play again give score 0, an empty board and an erased session",
     [](const Step& s) {
       if (!(s.Has("press restart") || s.Has("press play-again")) || !s.OpensGameScreen()) return true;
       return IsGameScreen(s.after) && IsFresh(s.after) && !IsOver(s.after) && IsSessionErased(s.after);
     }},
    {"a relaunch shows the last settled board and score, or a fresh game after one that ended",
     [](const Step& s) {
       if (!s.Has("launch") || !IsGameScreen(s.before)) return true;
       if (!IsGameScreen(s.after)) return false;
       return IsOver(s.before) ? IsFresh(s.after) : ResumesTheSettledGame(s.before, s.after);
     }},
    {"the best score never decreases and is at least the score",
     [](const Step& s) {
       if (!IsGameScreen(s.after)) return true;
       int best = s.after["bestScore"];
       return best >= s.bestSeen && best >= s.after["score"].get<int>() && Stored(s.after, "bestScore") >= s.bestSeen;
     }},
    {"a finished game never comes back",
     [](const Step& s) {
       if (IsOver(s.after)) return IsSessionErased(s.after);
       return !(s.isEndedGameLeft && IsGameScreen(s.after)) || IsFresh(s.after);
     }},
    {"a drop that was taken changed the board",
     [](const Step& s) {
       if (!s.Has("drag") || !IsGameScreen(s.before) || !IsGameScreen(s.after)) return true;
       bool isTaken = s.after["flags"]["blockPickCount"] == s.before["flags"]["blockPickCount"].get<int>() - 1;
       // A square can land on a cell that its line's sweep blanks in the same frame; its point still counts.
       return !isTaken || s.after["board"] != s.before["board"] || s.after["score"] > s.before["score"];
     }},
};

class RandomPlay : public ScenarioTest {
 protected:
  RandomPlay() {
    // Every session opens a new store a few times; memory spares the disk's syncs where it can.
    std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory)) {
      std::filesystem::remove_all(folder);
      folder = memory / folder.filename();
    }
  }

  // Plays one session from a fresh install; false, with the failure
  // reported, at the first step that breaks a rule.
  bool PlaySession(uint32_t seed);

 private:
  // Store lines that put a game in progress on the device, or none.
  std::string Preset();
  std::string NextCommand(const Json& last);
  std::optional<std::string> Execute(const std::string& command);
  Json Dump();

  std::mt19937 random;
  std::unique_ptr<ScenarioRunner> runner;
  std::ostringstream runOut, runErr;
};

// The drop a player who aims makes: the bot's pick of the shown blocks,
// which clears the most lines; none when no block fits.
std::optional<std::string> AimedDrag(const Json& last) {
  BoardState board;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) board.Set(r, c, last["board"][r].get<std::string>()[c] != '.');
  std::array<ShapeMasks, 3> shapes;
  std::array<const ShapeMasks*, 3> holders{};
  for (int h = 0; h < 3; ++h) {
    const Json& held = last["holders"][h];
    if (held.is_null()) continue;
    shapes[h] = ShapeMasks(held["type"], BlockCatalog().at(held["blockID"].get<size_t>()).totalBlocks);
    holders[h] = &shapes[h];
  }
  BestMove move = BestMove::On(board, holders);
  if (move.holder < 0) return std::nullopt;
  return "drag " + std::to_string(move.holder) + " " + std::to_string(move.anchor / BOARD_SIDE) + " " +
         std::to_string(move.anchor % BOARD_SIDE);
}

std::string RandomPlay::NextCommand(const Json& last) {
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  std::vector<int> holders;
  if (IsGameScreen(last))
    for (int h = 0; h < 3; ++h)
      if (!last["holders"][h].is_null()) holders.push_back(h);
  bool isAdvertUp = last["adNetwork"]["interstitial"] == "showing" || last["adNetwork"]["rewarded"] == "showing";
  static const char* const presses[] = {"rotate", "pause", "resume", "restart", "menu", "play-again", "continue", "play"};
  static const char* const waits[] = {"0.05", "0.1", "0.2", "0.3", "0.5", "0.8", "1.5"};
  // A player who pauses and soon picks a button of the pause panel, most
  // often while the next set is about to come or the game has just ended.
  auto pauseAndChoose = [&] {
    const char* choice[] = {"restart", "resume", "restart", "menu", nullptr};
    const char* chosen = choice[pick(5)];
    return "press pause\nframes " + std::to_string(10 + pick(8)) + (chosen ? std::string("\npress ") + chosen : "");
  };
  bool isDealDue = IsGameScreen(last) && !IsOver(last) && last["flags"]["blockPickCount"] == 0 &&
                   last["panels"].empty() && last["score"] > 0;
  // A player called away as the lines sweep: the app paused, quit or ended.
  static const char* const lifecycle[] = {"app pause", "app resume", "app quit\nlaunch Game\nwait 1",
                                          "launch Game\nwait 1"};
  bool isSweeping = IsGameScreen(last) && last["settledScore"] != last["score"];
  if (isSweeping && pick(2)) return lifecycle[pick(4)];
  if (isDealDue && pick(3)) return pauseAndChoose();
  if (IsOver(last) && pick(3) == 0) return "press pause";
  switch (pick(13)) {
    case 0:
    case 1:
      if (holders.empty()) break;
      if (auto aimed = AimedDrag(last)) return *aimed;
      [[fallthrough]];
    case 2:
    case 3:
      if (holders.empty()) break;
      // Mostly on the board, now and then past its edges.
      return "drag " + std::to_string(holders[pick(int(holders.size()))]) + " " +
             std::to_string(pick(BOARD_SIDE + 4) - 2) + " " + std::to_string(pick(BOARD_SIDE + 4) - 2);
    case 4:
      if (holders.empty()) break;
      return "tap " + std::to_string(holders[pick(int(holders.size()))]);
    case 5:
    case 6: {
      std::string press = presses[pick(8)];
      // Play again and the menu's Play hand over to a scene that takes a moment to come.
      return "press " + press + (press == "play-again" || press == "play" ? "\nwait 2" : "");
    }
    case 7:
      if (isAdvertUp) return pick(2) ? "ad close" : "ad finish";
      if (!last["dialogs"].empty()) return "press dialog " + std::to_string(pick(2));
      return "key back";
    case 8:
      return lifecycle[pick(4)];
    case 9:
      return "frames " + std::to_string(1 + pick(20));
    case 10:
      return pauseAndChoose();
    default:
      break;
  }
  return std::string("wait ") + waits[pick(7)];
}

std::string RandomPlay::Preset() {
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  // Most sessions resume a game: a crowded board, so that games end within a
  // session; one whose free cells are all isolated, with a dot to place and
  // perhaps blocks that will never fit; or a roomy board with the last block
  // of a set still to place.
  enum Kind { FRESH, CROWDED, ISOLATED, LAST_OF_SET };
  int kind = pick(4);
  if (kind == FRESH) return "";
  bool filled[BOARD_SIDE][BOARD_SIDE];
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      filled[r][c] = kind == ISOLATED ? (r + c) % 3 != 0 : pick(10) < (kind == CROWDED ? 8 : 2);
  if (kind != ISOLATED) {
    for (int r = 0; r < BOARD_SIDE; ++r) filled[r][pick(BOARD_SIDE)] = false;  // no full row
    for (int c = 0; c < BOARD_SIDE; ++c) filled[pick(BOARD_SIDE)][c] = false;  // no full column
  }
  std::string cells;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (filled[r][c])
        cells += (cells.empty() ? "" : "|") + std::to_string(r) + "-" + std::to_string(c) + "=" + std::to_string(pick(7));
  std::vector<std::pair<int, int>> held;
  for (int h = 0; h < 3; ++h) held.emplace_back(pick(4) ? pick(BOX3 + 1) : -1, pick(7));
  if (kind == ISOLATED) held = {{DOT, pick(7)}, {pick(2) ? BOX3 : -1, 1}, {pick(2) ? BOX3 : -1, 2}};
  if (kind == LAST_OF_SET) {
    held.assign(3, {-1, 0});
    held[pick(3)] = {pick(BOX3 + 1), pick(7)};
  }
  int score = 1 + pick(600);
  return "set previousScore int " + std::to_string(score) + "\nset bestScore int " + std::to_string(score + pick(100)) +
         "\nset previousSlot text " + cells + "\nset previousBlocks text " + StoredHolders(held) + "\n";
}

std::optional<std::string> RandomPlay::Execute(const std::string& command) {
  std::istringstream lines(command);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (auto error = runner->Execute(words, line)) return line + ": " + *error;
  }
  return std::nullopt;
}

Json RandomPlay::Dump() {
  runOut.str("");
  runner->Execute({"dump"}, "dump");
  return ParseJson(runOut.str());
}

bool RandomPlay::PlaySession(uint32_t seed) {
  std::filesystem::remove_all(folder);
  random.seed(seed);
  runErr.str("");
  ScenarioRunner::Options options{folder, seed, false, 1.f / 60};
  options.storeDurability = Store::Durability::Scratch;  // nothing here needs to outlive a crash of the machine
  runner = std::make_unique<ScenarioRunner>(options, runOut, runErr);
  std::string script = "set isTutorial int 1\n" + Preset() + "launch Game\nwait 1\n";
  auto fail = [&](int number, const std::string& why) {
    ADD_FAILURE() << "seed " << seed << ", step " << number << ": " << why << "\nthe session as a script:\n" << script;
    return false;
  };
  if (auto error = Execute(script)) return fail(0, *error);
  Step step;
  step.after = Dump();
  for (int number = 1; number <= STEPS_PER_SESSION; ++number) {
    if (IsGameScreen(step.after)) step.bestSeen = std::max(step.bestSeen, step.after["bestScore"].get<int>());
    if (IsOver(step.after)) step.isEndedGameLeft = true;
    else if (IsGameScreen(step.after)) step.isEndedGameLeft = false;
    step.before = step.after;
    step.command = NextCommand(step.before);
    script += step.command + "\n";
    if (auto error = Execute(step.command)) return fail(number, "a bad line: " + *error);
    step.after = Dump();
    if (step.after.is_discarded() || step.after.value("scene", "").empty())
      return fail(number, "the dump is not valid: " + runOut.str());
    for (const Invariant& invariant : INVARIANTS)
      if (!invariant.holds(step))
        return fail(number, std::string("broke \"") + invariant.rule + "\"\nbefore: " + JsonLine(step.before) +
                                "\nafter: " + JsonLine(step.after));
  }
  return true;
}
}  // namespace

TEST_F(RandomPlay, EverySessionKeepsTheRulesThatHoldWhateverThePlayerDoes) {
  const char* asked = std::getenv("TESSARUNE_RANDOM_SESSIONS");
  int sessions = asked && std::atoi(asked) > 0 ? std::atoi(asked) : SESSIONS;
  for (uint32_t seed = 1; seed <= uint32_t(sessions); ++seed)
    if (!PlaySession(seed)) return;
}
