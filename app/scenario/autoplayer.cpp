#include "app/scenario/autoplayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <ostream>
#include <string>

#include "app/scenario/best_move.h"
#include "app/scenario/scenario_runner.h"
#include "board/board_manager.h"
#include "board/rules/board_state.h"
#include "shell/alert.h"
#include "shell/alert_var.h"
#include "shell/config.h"

namespace {
// The game value's blocks that stand in their holders: a set dealt with the
// last drop is not there to drag until it shows.
BestMove ChooseMove(BoardManager& board) {
  std::array<const ShapeMasks*, GameState::HOLDERS> holders{};
  for (int h = 0; h < GameState::HOLDERS; ++h)
    if (board.HolderBlock(h)) holders[h] = board.Game().ShapeIn(h);
  return BestMove::On(board.Rules(), holders);
}

// Every tenth game screen asks for a rating first; a player who came to play says "Later".
void DismissRateDialog(ScenarioRunner& runner) {
  if (Alert::alertStack.empty()) return;
  const Alert& top = *Alert::alertStack.back();
  if (!top.alertVar || top.alertVar->textTitle->text != Config::rateAlertTitle) return;
  for (SceneObject* button : GameProbe::DialogButtons(top))
    if (button->GetComponentInChildren<Text>(true)->text == Config::rateLaterButtonLabel) {
      runner.GetFinger()->Click(button);
      runner.Driver()->Advance(0.5);  // the dialog closes, then the game deals
      return;
    }
}

// The advert on the way out of a game, if one had loaded: a player waits for
// its close control and closes it.
void CloseAdvert(ScenarioRunner& runner) {
  HouseAdNetwork* network = runner.Network();
  if (!network || network->OnScreen().card == HouseAdNetwork::CardKind::None) return;
  runner.Driver()->Advance(network->OnScreen().secondsLeft);
  runner.Execute({"ad", "close"}, "ad close");
}

struct GameResult {
  int score = 0, moves = 0, lines = 0;
  std::string stall;  // why the game stopped making progress; empty when it ended
};

constexpr int MAX_IDLE_TENTHS = 200;
constexpr int MAX_REFUSED_DROPS = 10;

GameResult PlayOne(ScenarioRunner& runner) {
  HeadlessDriver& driver = *runner.Driver();
  GameResult result;
  driver.Advance(0.5);
  DismissRateDialog(runner);
  if (BoardManager::Instance()->isGameOver) {
    result.stall = "the game screen opened on an ended game";
    return result;
  }
  for (int idle = 0, refused = 0;;) {
    BoardManager& board = *BoardManager::Instance();
    if (board.isGameOver) break;
    BestMove move = ChooseMove(board);
    if (move.holder < 0) {
      if (++idle == MAX_IDLE_TENTHS) {
        result.stall = "nothing fitted for 20 s, yet the game has not ended";
        return result;
      }
      driver.Advance(0.1);  // the holders are refilling, or the game is about to end
      continue;
    }
    idle = 0;
    int dealt = board.blockPickCount, row = move.anchor / BOARD_SIDE, col = move.anchor % BOARD_SIDE;
    runner.GetFinger()->Drag(move.holder, row, col);
    if (BoardManager::Instance()->blockPickCount == dealt) {
      if (++refused == MAX_REFUSED_DROPS) {
        result.stall = std::to_string(refused) + " drops in a row were refused, the last of holder " +
                       std::to_string(move.holder) + " at row " + std::to_string(row) + ", column " +
                       std::to_string(col);
        return result;
      }
      driver.Advance(0.35);  // the block flies back to its holder
      continue;
    }
    refused = 0;
    ++result.moves;
    result.lines += move.lines;
    if (move.lines > 0) driver.Advance(0.55);
    if (BoardManager::Instance()->blockPickCount == 0) driver.Advance(BoardManager::Instance()->waitFor + 0.05);
  }
  result.score = BoardManager::Instance()->score;
  // Leave the game as a player would: through the out-of-moves and game-over panels.
  driver.Advance(2.5);
  runner.Execute({"press", "continue"}, "press continue");
  driver.Advance(3);  // the panels swap and the game-over elements slide in
  runner.Execute({"press", "play-again"}, "press play-again");
  driver.Advance(1.5);  // the elements slide out; the advert comes up, or the scene reloads
  CloseAdvert(runner);
  driver.Step(2);
  return result;
}
}  // namespace

int Autoplay(ScenarioRunner& runner, int games, std::ostream& out, std::ostream& err) {
  if (!runner.Driver()) {
    // The bot is a player who has been through the tutorial.
    runner.Execute({"set", "isTutorial", "int", "1"}, "set isTutorial int 1");
    runner.Launch("Game");
  }
  // A bot's games are measured, not kept: its store need not wait for the disk.
  runner.Driver()->GetEngine().GetStore().SetDurability(Store::Durability::Scratch);
  auto started = std::chrono::steady_clock::now();
  std::vector<int> scores;
  int totalMoves = 0;
  for (int game = 1; game <= games; ++game) {
    GameResult result = PlayOne(runner);
    if (!result.stall.empty()) {
      err << "tessarune-sim: game " << game << " stopped making progress: " << result.stall
          << "; its state follows on standard output\n";
      runner.Execute({"dump"}, "dump");
      return 1;
    }
    runner.ForgetRecords();
    out << "game " << game << ": score " << result.score << ", moves " << result.moves << ", lines " << result.lines
        << '\n';
    scores.push_back(result.score);
    totalMoves += result.moves;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::vector<int> sorted = scores;
  std::sort(sorted.begin(), sorted.end());
  size_t n = sorted.size();
  double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  double mean = double(std::accumulate(sorted.begin(), sorted.end(), 0LL)) / double(n);
  out << "games " << n << ", mean " << mean << ", median " << median << ", best " << sorted.back()
      << ", moves per second " << (seconds > 0 ? totalMoves / seconds : 0) << '\n';
  return 0;
}
