#pragma once
#include <string>
#include <string_view>

namespace sb {

/// Replaces the file at `path` with `data` so that a crash, a kill or a full disk at any moment
/// leaves either the old file or the new one, never a mix: the data goes to a temporary file in
/// the same folder (`<path>.tmp`), is flushed to disk, and is renamed over the old file; the
/// folder is flushed after. Missing folders are made. On failure the old file is kept, the
/// temporary one removed, and `error` says which step failed and why.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error);

}  // namespace sb
