#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "board/board_tutorial.h"
#include "board/rules/shape_layout.h"
#include "shell/singleton.h"
#include "tutorial/tutorial_boards.h"

class BoardManager;
class FirstHelp;

// The scripted tutorial of the game screen: three prepared boards in turn,
// each with its holder blocks and its steps, then a normal game with a last
// hint. It runs until the player has finished it once, and when the menu asks.
class TutorialManager : public Singleton<TutorialManager>, public BoardTutorial {
 public:
  bool isTutorial = false;
  bool isLastTutorial = false;
  // Whether the clear's match banner still shows; set by the scene, may be
  // empty. The next board waits for it, which it would be drawn over.
  std::function<bool()> isMatchShowing;

  // Where the hand points: from the block of a holder to a cell (none when it
  // points at the board as a whole).
  struct HandPointing {
    int fromHolder = 0;
    std::optional<Cell> to;
  };

  void Awake() override;
  void Start() override;

  bool IsTutorial() const override { return isTutorial; }
  bool IsLastTutorial() const override { return isLastTutorial; }
  bool AcceptsCells(const CellMask& cells) const override;
  CellMask ClosedCells() const override;

  void NextTutorial() override;
  void NextStep() override;
  void ShowHand() override;
  void HideHand() override;
  void UpdateOneEmpty() override;
  void FinishTutorial() override;

  // Where the script stands, for tools: the board (1 to 3; 4 once the script
  // has ended), the step on it (from 1), the cells the step asks for.
  int BoardNumber() const { return tutorialNo; }
  int StepNumber() const { return -subStepIndexBoard; }
  std::vector<Cell> StepTargets() const;
  // Whether the board in play still has a step to do: false from a board's
  // last drop until the next board stands.
  bool HasStepLeft() const;
  // Null while the hand is hidden or on its way.
  const std::optional<HandPointing>& Hand() const { return pointing; }

 private:
  Routine NextTutorialAfterMatch();
  void CreateBoard(const TutorialBoard& prepared);
  void LastTutorial();
  // Points the hand at the current step's target, after the wait a step begins with.
  void PointAtStep(bool isFirstStep);
  Routine ShowHand(bool isFirstStep, int blockIndex, ObjectRef target, std::optional<Cell> cell);
  void StartHand();

  int totalTutorial = int(TutorialBoards().size());
  int tutorialNo = 0;
  const TutorialBoard* currentBoard = nullptr;  // non-owning; one of TutorialBoards()
  // 0 when a board has just been built; minus the number of steps begun.
  int subStepIndexBoard = 0;
  // Counts the hand's hidings: a show that was waiting when the hand was
  // hidden finds the count changed and gives up.
  uint64_t handHidings = 0;
  std::optional<HandPointing> pointing;
};
