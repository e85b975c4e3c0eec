// Forced into b2_dynamic_tree.cpp (and nothing else) ahead of its own includes: Box2D's
// common header is read first, then its fixed broad-phase margin is replaced by our variable.
// Box2D's include guard keeps the later includes from defining it again.
#include <box2d/b2_common.h>

#include "box2d_build/BroadPhaseMargin.h"

#undef b2_aabbExtension
#define b2_aabbExtension (::sb::box2d::broadPhaseMargin)
