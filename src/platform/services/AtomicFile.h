#pragma once
#include <string>
#include <string_view>

namespace sb {

/// The file in a folder that writers of that folder lock while they write (see below).
inline constexpr std::string_view kWriteLockName = ".stickbox-write.lock";

/// Replaces the file at `path` with `data` so that a crash, a kill or a full disk at any moment
/// leaves either the old file or the new one, never a mix: the data goes to a temporary file in
/// the same folder, is flushed to disk, and is renamed over the old file; the folder is flushed
/// after. Missing folders are made. On failure the old file is kept, the temporary one removed,
/// and `error` says which step failed and why.
///
/// Another copy of the game may write the same folder at the same time: each temporary file has
/// a name of its own (`<path>.<pid>-<n>.tmp`), made exclusively and never through a link placed
/// there, and the writers of one folder take turns on the folder's lock file (kWriteLockName),
/// waiting a few seconds at most. Under the lock, temporary files of `path` that a killed writer
/// left are removed. A link at `path` itself is replaced by a plain file; what it pointed to is
/// never written.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error);

}  // namespace sb
