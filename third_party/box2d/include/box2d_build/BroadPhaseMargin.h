#pragma once
// How far Box2D's broad phase reaches beyond a shape's box before it pairs the shape with its
// neighbours. The release has this fixed at 0.1 (b2_aabbExtension); our build reads it here.

namespace sb::box2d {

/// Box2D's own value, for comparing the game's physics with a stock Box2D.
inline constexpr float kStockBroadPhaseMargin = 0.1f;

/// The margin every Box2D world in the process uses, read whenever a shape's proxy is made or
/// moved. Set before a world exists; changing it under a live world only takes effect as proxies
/// move. The game's value is in BroadPhaseMargin.cpp.
extern float broadPhaseMargin;

}  // namespace sb::box2d
