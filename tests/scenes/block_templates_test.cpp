#include "scenes/block_templates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/rules/block_catalog.h"
#include "game_fixture.h"

class BlockTemplates : public GameTest {};

TEST_F(BlockTemplates, RotateSignIsABadgeClearOfEverySquareOfEveryShape) {
  const std::vector<BlockShape>& catalog = BlockCatalog();
  for (size_t id = 0; id < catalog.size(); ++id) {
    std::unique_ptr<SceneObject> block = BuildBlockTemplate(int(id), catalog[id]);
    SceneObject* sign = nullptr;
    for (auto& child : block->Children())
      if (child->Name() == "RotateButton") sign = child.get();
    ASSERT_NE(sign, nullptr) << id;
    float radius = sign->size.x / 2;
    for (auto& square : block->Children()) {
      if (square.get() == sign) continue;
      // The nearest point of the square to the badge's middle lies outside the badge.
      Vec3 c = sign->localPosition, s = square->localPosition;
      float dx = std::max(std::fabs(c.x - s.x) - square->size.x / 2, 0.f);
      float dy = std::max(std::fabs(c.y - s.y) - square->size.y / 2, 0.f);
      EXPECT_GT(std::hypot(dx, dy), radius) << "template " << id << ", " << square->Name();
    }
  }
}
