#pragma once
#include <optional>
#include <string_view>

namespace sb {

/// The kinds of system the game tells apart: the two phone families have ads and store links.
enum class PlatformKind { Android, IPhone, Other };

/// The system the game runs on (SDL's name for it), unless a test has set an override.
PlatformKind currentPlatform();
/// Makes currentPlatform() answer `kind`; std::nullopt goes back to asking SDL.
void setPlatformOverride(std::optional<PlatformKind> kind);
/// Maps SDL's platform name ("Android", "iOS", "Linux", ...) to the kind the game cares about.
PlatformKind platformFromName(std::string_view sdlPlatformName);

}  // namespace sb
