#pragma once

namespace ads {

/// Registers the two ad controllers for content files. Harmless to call twice.
void registerAdComponents();

}  // namespace ads
