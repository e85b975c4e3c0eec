#include "platform/core/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace sb {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

FileHandle openChecked(const std::string& path, int flags, std::string& error) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for its other end for ever.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    // A FIFO opened for writing with nobody reading it answers ENXIO.
    if (err == ENXIO) error = path + ": is a FIFO (named pipe) or a device with nothing at its other end, not a file";
    else if (err == ENOENT) error = path + ": cannot be read";
    else if (err == EISDIR) error = path + ": is a folder, not a file";
    else error = path + ": cannot be opened (" + std::strerror(err) + ")";
    return {};
  }
  FileHandle file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = path + ": cannot be looked at (" + std::strerror(errno) + ")";
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is " + kindOf(st.st_mode) + ", not a file";
    return {};
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return file;
}

}  // namespace

FileHandle::~FileHandle() { close(); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileHandle::close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

FileHandle openFileForReading(const std::string& path, std::string& error) {
  return openChecked(path, O_RDONLY, error);
}

FileHandle openFileForWriting(const std::string& path, std::string& error) {
  // Not O_TRUNC at open: what is there is cut only once it is known to be a file.
  FileHandle file = openChecked(path, O_WRONLY | O_CREAT, error);
  if (file && ::ftruncate(file.fd(), 0) != 0) {
    error = path + ": cannot be emptied (" + std::strerror(errno) + ")";
    return {};
  }
  return file;
}

bool readAllBounded(const FileHandle& file, const std::string& path, std::size_t maxBytes, std::string& out,
                    std::string& error) {
  struct stat st {};
  std::string text;
  if (::fstat(file.fd(), &st) == 0 && st.st_size >= 0) {
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
      error = path + ": " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " allowed";
      return false;
    }
    text.reserve(static_cast<std::size_t>(st.st_size) + 1);
  }
  // In pieces, never more than one byte past the bound: a file may grow while it is read.
  char piece[16 * 1024];
  while (text.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof piece, maxBytes + 1 - text.size());
    const ssize_t n = ::read(file.fd(), piece, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = path + ": read failed (" + std::strerror(errno) + ")";
      return false;
    }
    if (n == 0) break;
    text.append(piece, static_cast<std::size_t>(n));
  }
  if (text.size() > maxBytes) {
    error = path + ": more than the " + std::to_string(maxBytes) + " bytes allowed";
    return false;
  }
  out = std::move(text);
  return true;
}

bool writeAllTo(const FileHandle& file, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(file.fd(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  const FileHandle file = openFileForReading(path, error);
  return file && readAllBounded(file, path, maxBytes, out, error);
}

bool writeWholeFile(const std::string& path, std::string_view data, std::string& error) {
  FileHandle file = openFileForWriting(path, error);
  if (!file) return false;
  if (!writeAllTo(file, data) || !file.close()) {
    error = path + ": write failed (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace sb
