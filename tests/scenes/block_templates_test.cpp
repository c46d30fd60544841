/*
 * Builds the template of each catalog shape and examines its rotate sign. One test measures the
 * gap between the round sign and the squares, the other compares the sign's sprite with the
 * shape's symmetry under a turn.
 */
#include "scenes/block_templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "board/rules/block_catalog.h"
#include "game_fixture.h"

class BlockTemplates : public GameTest {};

namespace {
// Looks through direct children only and returns null when there is no sign. The block keeps
// ownership, so the pointer is valid only while the block lives.
SceneObject* RotateSign(SceneObject& block) {
  for (auto& child : block.Children())
    if (child->Name() == "RotateButton") return child.get();
  return nullptr;
}
}  // namespace

TEST_F(BlockTemplates, RotateSignIsABadgeClearOfEverySquareOfEveryShape) {
  const std::vector<BlockShape>& catalog = BlockCatalog();
  for (size_t id = 0; id < catalog.size(); ++id) {
    std::unique_ptr<SceneObject> block = BuildBlockTemplate(int(id), catalog[id]);
    SceneObject* sign = RotateSign(*block);
    ASSERT_NE(sign, nullptr) << id;
    float radius = sign->size.x / 2;
    for (auto& square : block->Children()) {
      if (square.get() == sign) continue;
      // The nearest point of the square to the badge's middle lies outside the badge.
      Vec3 c = sign->localPosition, s = square->localPosition;
      // Distance from the badge's middle to the square along one axis, zero when the middle lies
      // within the square's span. With centres 1.0 apart and a square 0.8 wide it is 1.0 - 0.4 =
      // 0.6. Both positions are local to the same block, so they compare directly.
      float dx = std::max(std::fabs(c.x - s.x) - square->size.x / 2, 0.f);
      float dy = std::max(std::fabs(c.y - s.y) - square->size.y / 2, 0.f);
      EXPECT_GT(std::hypot(dx, dy), radius) << "template " << id << ", " << square->Name();
    }
  }
}

TEST_F(BlockTemplates, OnlyShapesThatATurnLeavesAsTheyAreWearAFadedSign) {
  const std::vector<BlockShape>& catalog = BlockCatalog();
  std::set<std::string> faded;
  for (size_t id = 0; id < catalog.size(); ++id) {
    std::unique_ptr<SceneObject> block = BuildBlockTemplate(int(id), catalog[id]);
    SceneObject* sign = RotateSign(*block);
    ASSERT_NE(sign, nullptr) << id;
    bool isFaded = sign->GetComponent<Image>()->sprite->name == "RotateSignFaded";
    EXPECT_EQ(isFaded, IsUnchangedByATurn(catalog[id])) << id;
    if (isFaded) faded.insert(catalog[id].group);
  }
  // The check per shape only shows that sprite and rule agree. This fixed list of groups also
  // fails if both are wrong in the same way.
  EXPECT_EQ(faded, (std::set<std::string>{"box2", "box3", "dot"})) << "the squares and the single cell";
}
