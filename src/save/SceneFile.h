#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "save/SlotStore.h"

namespace save {

/// A scene shared as a file: the text of a slot (the scene, its time and its picture) under a
/// name of the player's, with this extension.
inline constexpr const char* kSceneFileExtension = ".stickbox";

/// Reads a scene file from any path (one given on the command line, dropped on the window),
/// checked exactly as a slot is: a regular file only (no folder, device or FIFO), refused unread
/// past kMaxSaveBytes, then read as bounded JSON and its header checked. The path is only ever
/// opened, never handed to anything else. False with what was wrong, naming the file.
bool readSceneFile(const std::string& path, SlotData& out, std::string& error);

/// A fresh file name in `folder` for a scene exported at `savedAt` (seconds since 1970, UTC):
/// "scene-YYYYMMDD-HHMMSS.stickbox", with "-2", "-3", ... added while that name is taken.
std::string freshSceneFileName(const std::string& folder, std::int64_t savedAt);
/// The same for a name the player typed (see sceneFileBase): "NAME.stickbox", with "-2", "-3",
/// ... added while that is taken, so an export never replaces a file.
std::string freshSceneFileName(const std::string& folder, const std::string& base);

/// The longest name a player gives an exported scene, in bytes.
inline constexpr std::size_t kMaxSceneNameBytes = 60;
/// A typed name made a file name's stem, or "" with what was wrong in `error`. The name only
/// ever names a file inside the exports folder: it is trimmed, a typed ".stickbox" dropped, and
/// refused unless it is ASCII letters, digits, spaces, '-', '_' and '.' only, at most
/// kMaxSceneNameBytes long and starting with a letter or digit, so it can hold no folder, no
/// way up (".."), no hidden or device file and nothing a shell or a desktop reads otherwise.
std::string sceneFileBase(const std::string& typed, std::string& error);

}  // namespace save

namespace save {

/// A scene file the next sandbox scene opens as it starts (`stickbox --open FILE`); the last
/// asked wins.
void requestOpen(std::string path);
/// The file asked for, if any (and forgets it).
std::string takeOpenRequest();

}  // namespace save
