#pragma once
#include "box2d_build/BroadPhaseMargin.h"

/// While one lives, Box2D runs with its stock broad-phase margin instead of the game's, so a raw
/// baseline is Box2D as it ships. Made before the raw world and kept until the world is gone.
struct StockBox2D {
  float saved = sb::box2d::broadPhaseMargin;
  StockBox2D() { sb::box2d::broadPhaseMargin = sb::box2d::kStockBroadPhaseMargin; }
  ~StockBox2D() { sb::box2d::broadPhaseMargin = saved; }
  StockBox2D(const StockBox2D&) = delete;
  StockBox2D& operator=(const StockBox2D&) = delete;
};
