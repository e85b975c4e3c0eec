#include "platform/services/AtomicFile.h"

#include "platform/services/PersistentStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/core/FileAccess.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// How long a writer waits for another copy of the game to finish writing the same folder.
constexpr auto kLockWait = std::chrono::seconds(5);

// After the rename the new directory entry itself must reach the disk too, or a power cut can
// bring the old file back. Failing here is not worth a message: the data is already in place.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The folder's write lock, held until the handle goes (closing it lets go).
FileHandle lockFolder(const fs::path& folder, std::string& error) {
  const std::string path = (folder.empty() ? fs::path(".") : folder) / kWriteLockName;
  // Not through a link, and not waiting on a FIFO someone put there.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "opening the lock '" + path + "' failed (" + std::strerror(errno) + ")";
    return {};
  }
  FileHandle lock(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "the lock '" + path + "' is not a plain file";
    return {};
  }
  const auto until = std::chrono::steady_clock::now() + kLockWait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error = "locking '" + path + "' failed (" + std::strerror(errno) + ")";
      return {};
    }
    if (std::chrono::steady_clock::now() >= until) {
      error = "another copy of the game kept '" + path + "' locked for " +
              std::to_string(std::chrono::seconds(kLockWait).count()) + " s";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return lock;
}

// Every writer of the folder holds its lock while its temporary file exists, so one found
// while holding it was left by a writer that was killed.
void removeLeftovers(const fs::path& target) {
  const std::string name = target.filename().string();
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string other = it->path().filename().string();
    if (other.size() > name.size() + 4 && other.compare(0, name.size() + 1, name + ".") == 0 &&
        other.compare(other.size() - 4, 4, ".tmp") == 0)
      ::unlink(it->path().c_str());  // a link is removed, never followed
  }
}

// Made exclusively (a name already there, a link included, is never opened) and not through a
// link, under a name no other writer uses.
int createTemporary(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

  const FileHandle lock = lockFolder(target.parent_path(), error);
  if (!lock) return false;
  removeLeftovers(target);

  std::string temp;
  FileHandle file(createTemporary(path, temp));
  if (!file) {
    error = "creating '" + temp + "' failed (" + std::strerror(errno) + ")";
    return false;
  }
  auto fail = [&](std::string_view step, int err) {
    error = std::string(step) + " '" + temp + "' failed (" + std::strerror(err) + ")";
    ::unlink(temp.c_str());
    return false;
  };
  if (!writeAllTo(file, data) || ::fsync(file.fd()) != 0) {
    const int saved = errno;
    file.close();
    return fail("writing", saved);
  }
  if (!file.close()) return fail("closing", errno);
  // rename replaces a link at `path` itself; the file it pointed to is left as it was.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming", errno);
  syncFolder(target.parent_path());
  flushPersistentStorage();
  return true;
}

}  // namespace sb
