#pragma once
#include <vector>

#include "board/rules/block_catalog.h"
#include "board/rules/shape_masks.h"

// The block templates a game deals from, indexed by blockID, each laid out at
// every anchor once.
class TemplateSet {
 public:
  explicit TemplateSet(std::vector<BlockShape> shapes);
  // The catalogue's templates, laid out on first use.
  static const TemplateSet& Catalogue();

  int Count() const { return int(shapes.size()); }
  bool Has(int blockID) const { return blockID >= 0 && blockID < Count(); }
  const BlockShape& Shape(int blockID) const { return shapes[blockID]; }
  const std::vector<BlockShape>& Shapes() const { return shapes; }
  const ShapeMasks& Masks(int blockID) const { return masks[blockID]; }
  // The template a quarter turn makes of this one: the next of its group in
  // blockID order, the first after the last; itself when it is alone.
  int TurnOf(int blockID) const { return turns[blockID]; }

 private:
  std::vector<BlockShape> shapes;
  std::vector<ShapeMasks> masks;
  std::vector<int> turns;
};
