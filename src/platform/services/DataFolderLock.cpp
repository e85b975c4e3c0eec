#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace sb {

DataFolderLock::DataFolderLock(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = (std::filesystem::path(folder) / ".stickbox-running.lock").string();
  // Not through a link, and never waiting on a FIFO put there.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return;  // a folder the game cannot write says so when it saves
  FileHandle file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) file_ = std::move(file);
  else heldElsewhere_ = errno == EWOULDBLOCK;
}

}  // namespace sb
