/*
 * Builds the templates' layouts and quarter-turn table up front, so later lookups are plain
 * indexing.
 */
#include "board/rules/template_set.h"

TemplateSet::TemplateSet(std::vector<BlockShape> all) : shapes(std::move(all)) {
  for (const BlockShape& shape : shapes) masks.emplace_back(shape.type, shape.totalBlocks);
  for (int id = 0; id < Count(); ++id) {
    int first = -1, next = -1;
    for (int other = 0; other < Count() && next < 0; ++other) {
      if (shapes[other].group != shapes[id].group) continue;
      if (first < 0) first = other;
      if (other > id) next = other;
    }
    // With a group at 4, 5 and 6, ID 5 gets 6 and ID 6 wraps to 4.
    turns.push_back(next >= 0 ? next : first);
  }
}

const TemplateSet& TemplateSet::Catalogue() {
  static const TemplateSet catalogue(BlockCatalog());
  return catalogue;
}
