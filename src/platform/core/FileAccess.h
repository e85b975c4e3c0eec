#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sb {

/// An open file descriptor, closed when the handle goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  /// Closes now; false (errno set) when the close reported an error (a write that failed late).
  bool close();

 private:
  int fd_ = -1;
};

/// The one way the game opens a file by name. Every open is non-blocking, so a FIFO with no
/// writer (or no reader), a device or a socket at a path the game knows costs nothing but a
/// message, and what was opened must be a regular file (checked on the open descriptor, so a
/// link swapped in between cannot fool it); otherwise the handle is empty and `error` reads
/// "<path>: <what is wrong>". Once checked, the descriptor blocks again as a file's always does.
FileHandle openFileForReading(const std::string& path, std::string& error);
/// Opens a file for writing from its start, made when missing and cut to nothing when there.
FileHandle openFileForWriting(const std::string& path, std::string& error);

/// Reads all of an open file, at most `maxBytes`; false when it holds more (nothing more than
/// one byte past the bound is read, so a file that grows cannot run away) or a read fails.
/// `error` then says which, after `path`.
bool readAllBounded(const FileHandle& file, const std::string& path, std::size_t maxBytes, std::string& out,
                    std::string& error);
/// Writes all of `data`, going on after short writes and interruptions; false with errno set.
bool writeAllTo(const FileHandle& file, std::string_view data);

/// A whole regular file of at most `maxBytes`, opened as above.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
/// Replaces (not atomically) the regular file at `path` with `data`.
bool writeWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace sb
