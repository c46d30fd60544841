/*
 * Checks what the player sees and hears when lines are cleared: sweeps, flashes, the match effect,
 * the new-best banner, and the order in which they are drawn. Some tests fill a line except for
 * one gap and drop a block into it, so the effects start from real play; others call
 * AnimationManager directly with chosen positions or indices. Time moves only when the driver
 * steps or advances, so a test can look at an effect just before and just after it should change.
 * Running copies are found and counted by their object name.
 */
#include <gtest/gtest.h>

#include "effects/helper.h"
#include "platform/draw_order.h"
#include "board_side.h"
#include "effects_fixture.h"
#include "shell/audio_manager.h"

namespace {
constexpr const char* SWEEP = "ParticleDestroy";

// Gives the cells of a row except one, ready for Fill. A block dropped on the gap then completes
// the row, which filling alone is not meant to do.
std::vector<std::pair<int, int>> Row(int row, int skippedColumn) {
  std::vector<std::pair<int, int>> cells;
  for (int c = 0; c < BOARD_SIDE; ++c)
    if (c != skippedColumn) cells.push_back({row, c});
  return cells;
}

// With the same crossing cell left out, Row(4, 4) and Column(4, 4) share one gap, so a single dot
// completes both lines.
std::vector<std::pair<int, int>> Column(int col, int skippedRow) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < BOARD_SIDE; ++r)
    if (r != skippedRow) cells.push_back({r, col});
  return cells;
}

class ClearEffects : public EffectsGame {
 protected:
  void SetUp() override { OpenGame(); }
  Vec3 CellAt(int row, int col) { return Cell(row, col).gameObject->WorldPosition(); }
  const Sprite* MatchPicture() { return Effects().matchEffectObject->GetComponent<Image>()->sprite; }
};

void ExpectAt(const SceneObject& o, Vec3 expected) {
  Vec3 at = o.WorldPosition();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.y, expected.y, 1e-4);
  // Depth is held to 0 whatever expected.z says, as the effects are to stay in the plane of the
  // board even when given other depths.
  EXPECT_EQ(at.z, 0);
}

// On the straight way from start to end, within its first tenth.
void ExpectLeaving(const SceneObject& o, Vec3 start, Vec3 end) {
  Vec3 at = o.WorldPosition(), way = end - start, done = at - start;
  float length2 = way.x * way.x + way.y * way.y;
  // Projects the distance covered onto the way and divides by its squared length, which gives the
  // share travelled. With a way of (4, 0) and (0.2, 0) covered, that is 0.8 / 16 = 0.05, inside
  // the first tenth.
  float along = (done.x * way.x + done.y * way.y) / length2;
  // The cross product is zero for a point on the line through start and end.
  EXPECT_NEAR(done.x * way.y - done.y * way.x, 0, 1e-4) << "off the line";
  EXPECT_GE(along, 0);
  EXPECT_LT(along, 0.1f);
  EXPECT_EQ(at.z, 0);
}
}  // namespace

TEST_F(ClearEffects, RowAndColumnTogetherSweepTwiceInThePlacedColourThenShowMatchEffectZero) {
  SKIP_UNLESS_TEN_BY_TEN();
  Fill(Row(4, 4));
  Fill(Column(4, 4));
  PutBlock(0, DOT, 3);
  // Forgets the sounds made while opening the game. It has to come before the drop, whose own
  // sounds are counted below.
  driver->Audio().ClearPlayed();
  ASSERT_TRUE(Drag(0, 4, 4));
  std::vector<SceneObject*> sweeps = Named(SWEEP);
  ASSERT_EQ(sweeps.size(), 2u);
  // The yellow block's own colour, lifted a fifth of the way to white; not
  // the duller code of the colour table.
  Color32 own = Board().colors[3]->color, spark = Effects().SparkColor(3)->ToColor32();
  EXPECT_EQ(own, (Color32{255, 221, 0, 255}));
  // A fifth of the way to 255 takes green from 221 to 227.8, rounded to 228, and blue from 0 to
  // 51. Red is already full.
  EXPECT_EQ(spark, (Color32{255, 228, 51, 255}));
  EXPECT_NE(spark, Helper::SetColor(Effects().ColorCodes().at("3")).ToColor32());
  for (SceneObject* sweep : sweeps) {
    auto* emitter = sweep->GetComponent<ParticleEmitter>();
    EXPECT_EQ(emitter->startColor.ToColor32(), spark);
    EXPECT_EQ(emitter->PlayCount(), 1);
  }
  // Rows sweep first; each copy has taken its first step from the line's first cell.
  ExpectLeaving(*sweeps[0], CellAt(4, 0), CellAt(4, 9));
  ExpectLeaving(*sweeps[1], CellAt(0, 4), CellAt(9, 4));
  EXPECT_EQ(TimesPlayed("line_clear"), 1);
  EXPECT_FALSE(Effects().matchEffectObject->ActiveSelf()) << "the match effect waits for the sweep";

  driver->Advance(1);
  ExpectAt(*sweeps[0], CellAt(4, 9));
  ExpectAt(*sweeps[1], CellAt(9, 4));
  EXPECT_TRUE(Effects().matchEffectObject->ActiveSelf());
  EXPECT_EQ(MatchPicture(), Effects().matchEffects[0].image);
  EXPECT_EQ(TimesPlayed("match_0"), 1);
  EXPECT_EQ(TimesPlayed("line_clear"), 1);
  EXPECT_EQ(Effects().particleMatch->PlayCount(), 1);
  const auto& played = driver->Audio().Played();
  // Both clips were counted once above, so their places in the list can be compared: the clear is
  // heard before the match.
  EXPECT_LT(std::find(played.begin(), played.end(), "line_clear"), std::find(played.begin(), played.end(), "match_0"));

  // This makes 3.9 s since the drop, just short of a copy's life. The next 0.2 s goes past it.
  driver->Advance(2.9);
  EXPECT_EQ(Named(SWEEP).size(), 2u) << "each copy rests at the end of its line";
  driver->Advance(0.2);
  EXPECT_TRUE(Named(SWEEP).empty()) << "each copy lives 4 s";
}

TEST_F(ClearEffects, MatchEffectFollowsTheNumberOfLinesWithOrWithoutSound) {
  SKIP_UNLESS_TEN_BY_TEN();
  struct Case {
    const char* name;
    int lines;
    bool isSFX;
    int matchIndex;  // -1: no match effect
  };
  // The index is the number of lines minus two, so a single line has no match effect and three
  // lines use entry 1. Switching the sound off silences the clips but leaves the pictures and
  // particles.
  const Case cases[] = {
      {"one row", 1, true, -1},
      {"three rows", 3, true, 1},
      {"three rows, sound off", 3, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new launch for each case keeps sweeps and play counts of the previous one out of the exact
    // numbers expected below.
    Relaunch();
    OpenGame();
    ScopedSwitch sound(AudioManager::isSFX, c.isSFX);
    for (int r = 2; r < 2 + c.lines; ++r) Fill(Row(r, 0));
    // The gaps are in column 0 from row 2 down, so the upright block of three closes rows 2 to 4
    // in one drop, and a dot closes row 2 alone.
    PutBlock(0, c.lines == 3 ? LINE3_V : DOT, 2);
    driver->Audio().ClearPlayed();
    ASSERT_TRUE(Drag(0, 2, 0));
    EXPECT_EQ(Named(SWEEP).size(), size_t(c.lines));
    driver->Advance(1);
    EXPECT_EQ(BoardRows()[2], "..........");
    EXPECT_EQ(Effects().matchEffectObject->ActiveSelf(), c.matchIndex >= 0);
    if (c.matchIndex >= 0) {
      EXPECT_EQ(MatchPicture(), Effects().matchEffects[c.matchIndex].image);
    }
    EXPECT_EQ(Effects().particleMatch->PlayCount(), c.matchIndex >= 0 ? 1 : 0);
    EXPECT_EQ(TimesPlayed("line_clear"), c.isSFX ? 1 : 0);
    std::string matchClip = "match_" + std::to_string(c.matchIndex);
    EXPECT_EQ(TimesPlayed(matchClip), c.isSFX && c.matchIndex >= 0 ? 1 : 0);
  }
}

TEST_F(ClearEffects, MatchEffectGrowsHoldsAndShrinksBackToNothing) {
  AnimationManager& effects = Effects();
  effects.PlayMatch(2);
  SceneObject* shown = effects.matchEffectObject;
  EXPECT_EQ(shown->localScale, (Vec3{0, 0, 0}));
  driver->Advance(0.3);
  EXPECT_EQ(shown->localScale, (Vec3{1, 1, 1}));
  // At 1.05 s the effect is still inside its hold, which runs from 0.3 s to 1.1 s. The check at
  // 1.45 s comes after the shrinking is done.
  driver->Advance(0.75);
  EXPECT_EQ(shown->localScale, (Vec3{1, 1, 1})) << "held for 0.8 s";
  driver->Advance(0.4);
  EXPECT_EQ(shown->localScale, (Vec3{0, 0, 0}));
  EXPECT_TRUE(shown->ActiveSelf()) << "it rests at scale 0, still active";
}

TEST_F(ClearEffects, MatchSizeWithoutAnEntryIsReportedAndShowsNothing) {
  AnimationManager& effects = Effects();
  ASSERT_EQ(effects.matchEffects.size(), 7u);
  std::vector<std::string> reports;
  effects.reportError = [&](const std::string& message) { reports.push_back(message); };
  driver->Audio().ClearPlayed();
  // Seven entries have indices 0 to 6, so 7 is the first one past the end. It must be reported and
  // leave picture, particles and sound untouched, while 6 still works.
  effects.PlayMatch(7);
  driver->Advance(0.5);
  EXPECT_EQ(reports, std::vector<std::string>{"Match Effects not found for index: 7"});
  EXPECT_FALSE(effects.matchEffectObject->ActiveSelf());
  EXPECT_EQ(effects.matchEffectObject->localScale, (Vec3{0, 0, 0}));
  EXPECT_EQ(effects.particleMatch->PlayCount(), 0);
  EXPECT_TRUE(driver->Audio().Played().empty());
  effects.PlayMatch(6);
  EXPECT_EQ(reports.size(), 1u) << "the last entry is there";
  EXPECT_TRUE(effects.matchEffectObject->ActiveSelf());
}

TEST_F(ClearEffects, SweepsTravelAtDepthZeroAndEachCopyKeepsItsOwnSchedule) {
  AnimationManager& effects = Effects();
  // Both ends are given at depth 5, yet the copy must start and travel at 0.
  effects.PlayDestroy({-2, 1, 5}, {2, 1, 5}, 0);
  std::vector<SceneObject*> first = Named(SWEEP);
  ASSERT_EQ(first.size(), 1u);
  ExpectAt(*first[0], {-2, 1, 0});
  driver->Advance(0.5);
  EXPECT_EQ(first[0]->WorldPosition().z, 0);
  EXPECT_GT(first[0]->WorldPosition().x, -2);
  driver->Advance(0.5);
  ExpectAt(*first[0], {2, 1, 0});
  driver->Advance(1);
  effects.PlayDestroy({0, -3, 0}, {0, 3, 0}, 0);  // a second clear, 2 s after the first
  EXPECT_EQ(Named(SWEEP).size(), 2u);
  // Now 4.1 s after the first clear and 2.1 s after the second. A lifetime shared between copies,
  // or restarted by the second clear, would leave none or two here.
  driver->Advance(2.1);
  std::vector<SceneObject*> left = Named(SWEEP);
  ASSERT_EQ(left.size(), 1u) << "the first copy is gone 4 s after it started";
  ExpectAt(*left[0], {0, 3, 0});
  driver->Advance(2);
  EXPECT_TRUE(Named(SWEEP).empty());
}

TEST_F(ClearEffects, ColourWithoutACodeKeepsTheTemplatesColour) {
  Color templateColour = Effects().particleDestroy->GetComponent<ParticleEmitter>()->startColor;
  Effects().PlayDestroy({0, 0, 0}, {1, 0, 0}, 9);  // no picture has this index
  std::vector<SceneObject*> sweeps = Named(SWEEP);
  ASSERT_EQ(sweeps.size(), 1u);
  EXPECT_EQ(sweeps[0]->GetComponent<ParticleEmitter>()->startColor, templateColour);
}

TEST_F(ClearEffects, NewBestShowsTheBannerAndParticlesAndPulses) {
  AnimationManager& effects = Effects();
  Board().gameOverPanel->SetActive(true);
  driver->Audio().ClearPlayed();
  effects.PlayHighScore();
  EXPECT_TRUE(effects.highScore->ActiveSelf());
  for (ParticleEmitter* emitter : {effects.particleHighScore1, effects.particleHighScore2}) {
    EXPECT_TRUE(emitter->gameObject->ActiveSelf());
    EXPECT_EQ(emitter->PlayCount(), 1);
  }
  EXPECT_EQ(TimesPlayed("new_best"), 1);
  // The scale is 0.8 after one second, 1 after two and 0.8 again after three, so one pulse takes
  // two seconds and repeats. Depth keeps its scale of 1.
  driver->Advance(1);
  EXPECT_NEAR(effects.highScore->localScale.x, 0.8f, 1e-3);
  EXPECT_EQ(effects.highScore->localScale.z, 1);
  driver->Advance(1);
  EXPECT_NEAR(effects.highScore->localScale.x, 1, 1e-3);
  driver->Advance(1);
  EXPECT_NEAR(effects.highScore->localScale.x, 0.8f, 1e-3) << "the pulse goes on";
}

TEST_F(ClearEffects, EachClearedLineFlashesABandOverItsWholeLengthThatFadesAway) {
  SKIP_UNLESS_TEN_BY_TEN();
  Fill(Row(4, 4));
  Fill(Column(4, 4));
  PutBlock(0, DOT, 3);
  ASSERT_TRUE(Drag(0, 4, 4));
  std::vector<SceneObject*> flashes = Named("LineFlash");
  ASSERT_EQ(flashes.size(), 2u);
  Color32 sweep = Helper::SetColor(Effects().ColorCodes().at("3")).ToColor32();
  // Listed row first, in the order the flashes are expected, so that index i pairs a band with its
  // own line.
  const std::pair<Vec3, Vec3> lines[] = {{CellAt(4, 0), CellAt(4, 9)}, {CellAt(0, 4), CellAt(9, 4)}};
  for (int i = 0; i < 2; ++i) {
    SceneObject& band = *flashes[i];
    for (Vec3 end : {lines[i].first, lines[i].second}) {
      EXPECT_TRUE(RectContains(band, end)) << "band " << i << " reaches the line's ends";
    }
    Color32 tint = band.GetComponent<Image>()->color;
    // The channels are bytes but are added as int, so the sums cannot wrap. Red and blue are also
    // checked alone, so neither may drop below the sweep's colour.
    EXPECT_GT(tint.r + tint.g + tint.b, sweep.r + sweep.g + sweep.b) << "brighter than the sweep's colour";
    EXPECT_GE(tint.r, sweep.r);
    EXPECT_GE(tint.b, sweep.b);
  }
  // The opacity is read in the frame of the drop. After 0.25 s it must be lower, and after 0.55 s
  // the band itself is gone.
  uint8_t first = flashes[0]->GetComponent<Image>()->color.a;
  driver->Advance(0.25);
  EXPECT_LT(flashes[0]->GetComponent<Image>()->color.a, first) << "it fades";
  driver->Advance(0.3);
  EXPECT_TRUE(Named("LineFlash").empty()) << "gone once the flash is over";
}

TEST_F(ClearEffects, BannerWordsAndScoreLabelAreDrawnOverEveryParticle) {
  Fill(Row(4, 4));
  Fill(Column(4, 4));
  PutBlock(0, DOT, 3);
  ASSERT_TRUE(Drag(0, 4, 4));
  driver->Advance(1);
  ASSERT_TRUE(Effects().matchEffectObject->ActiveSelf());
  std::vector<SceneObject*> order = DrawOrder(driver->GetEngine());
  // A position in the draw order: whatever comes later is painted on top, so a greater number
  // means in front.
  auto at = [&](const SceneObject* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
  auto caption = at(Effects().matchEffectObject->GetComponentInChildren<Text>()->gameObject);
  auto score = at(LabelNamed("ScoreAnim").gameObject);
  std::vector<SceneObject*> particles = Named(SWEEP);
  // The burst of the match effect is compared along with the two sweeps, since the words must stay
  // readable over both kinds.
  particles.push_back(Effects().particleMatch->gameObject);
  for (SceneObject* p : particles) {
    EXPECT_GT(caption, at(p)) << p->Name();
    EXPECT_GT(score, at(p)) << p->Name();
  }
  EXPECT_GT(LabelNamed("ScoreAnim").outlineWidth, 0);
  EXPECT_GT(Effects().matchEffectObject->GetComponentInChildren<Text>()->outlineWidth, 0);
}
