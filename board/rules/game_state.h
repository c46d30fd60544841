#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/rules/board_state.h"
#include "board/rules/template_set.h"

// One holder's block: its template and its colour. Empty when blockID < 0.
struct HeldBlock {
  int blockID = -1;
  int colorID = 0;
  bool IsEmpty() const { return blockID < 0; }
  bool operator==(const HeldBlock&) const = default;
};

// What a move did. Nothing changed when isPlaced is false.
struct MoveResult {
  bool isPlaced = false;
  CellMask cells;  // the squares put down
  Lines cleared;   // the lines they completed, already empty
  int squarePoints = 0;
  int linePoints = 0;
  bool isSetSpent = false;  // the move emptied the holders and the next set is in them
};

// The stored form of a session: the three texts and the number the store keeps.
struct SavedSession {
  int score = 0;           // 0: there is no game to resume
  std::string cells;       // "row-column=colour" for each filled cell, in board order
  std::string holders;     // "holder=record" for each held block, holders in order
  bool operator==(const SavedSession&) const = default;
};

// Whether the stored session holds a game to resume.
inline bool HoldsSavedGame(const SavedSession& session) { return session.score > 0; }

// The game as a value: the board with each cell's colour, the three holders,
// the score and the deal's random state. Every rule of a move is here; the
// game screen shows what these operations return, and the bot and the tests
// play the same operations.
class GameState {
 public:
  static constexpr int HOLDERS = 3;

  BoardState board;
  std::array<uint8_t, BOARD_CELLS> cellColors{};  // meaningful where the board is filled
  std::array<HeldBlock, HOLDERS> holders{};
  int score = 0;
  std::mt19937_64 random;
  // Set for a board whose every set follows from this seed, the score and
  // the filled cells alone (the daily board): players who make the same drops
  // are dealt the same sets, and a resumed game deals on as it would have.
  std::optional<uint64_t> boardSeed;
  // A prepared board (the tutorial's) leaves its holders empty when its set
  // is spent; a game deals the next set there and then.
  bool isDealingOnItsOwn = true;

  // An empty board and empty holders; `colorCount` colours to deal.
  explicit GameState(int colorCount, const TemplateSet& templates = TemplateSet::Catalogue());
  // A new game from the seed: an empty board and its first set dealt.
  static GameState New(uint64_t seed, int colorCount, const TemplateSet& templates = TemplateSet::Catalogue());
  // A new game on a board dealt from its seed alone (see boardSeed).
  static GameState OnSeededBoard(uint64_t boardSeed, int colorCount,
                                 const TemplateSet& templates = TemplateSet::Catalogue());

  const TemplateSet& Templates() const { return *templates; }
  int ColorCount() const { return colorCount; }
  // The holder's shape, or null when it is empty.
  const ShapeMasks* ShapeIn(int holder) const {
    return holders[holder].IsEmpty() ? nullptr : &templates->Masks(holders[holder].blockID);
  }
  std::array<const ShapeMasks*, HOLDERS> HolderShapes() const;
  bool AreHoldersEmpty() const;

  // Whether the holder's block may go down with its anchor square on the cell.
  bool CanMove(int holder, int anchor) const;
  // Puts the holder's block down, clears the lines it completes and scores
  // its squares and those lines. The move that empties the holders deals the
  // next set at once, so that a game saved with it resumes the same set.
  MoveResult Move(int holder, int anchor);
  // Deals three blocks: at the top tier first a draw of the tier's width,
  // then for each holder a colour and a template the score allows.
  void Deal();
  // Turns the holder's block into the next of its group, in its colour; false
  // when the holder is empty.
  bool Turn(int holder);
  // No block in the holders fits anywhere (and there is at least one).
  bool IsOutOfMoves() const;
  // Whether a quarter turn changes any holder's block: not with only blocks
  // alone in their group (the single square, the square boxes), or none.
  bool CanAnyTurn() const;

  // The session as the store keeps it.
  SavedSession Encode() const;
  // The game a stored session holds; what cannot be used is passed over and
  // told of in `skipped`, a line each. A score of 0 holds no game: the board
  // and holders stay empty.
  static GameState Decode(const SavedSession& session, int colorCount, std::vector<std::string>& skipped,
                          const TemplateSet& templates = TemplateSet::Catalogue());

  void SetCell(int row, int col, bool isFilled, int colorID);

 private:
  const TemplateSet* templates;  // non-owning; outlives every game
  int colorCount;
};
