#pragma once
#include "platform/audio/PcmClip.h"
#include "platform/audio/Recipe.h"

namespace sb {

/// Renders a parsed recipe to 16-bit mono PCM of exactly its duration. The same recipe always
/// gives the same samples (noise is seeded per layer), and the mix is scaled so that its peak is
/// the recipe's `peak`, so layers never clip however loud they are written.
PcmClip renderRecipe(const Recipe& recipe);

}  // namespace sb
