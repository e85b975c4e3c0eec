#pragma once

namespace build {

/// Registers the build folder's components, its press tool beside the rope tool and its part
/// of the scene saves.
void registerBuildComponents();

}  // namespace build
