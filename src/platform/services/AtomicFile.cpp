#include "platform/services/AtomicFile.h"

#include "platform/services/PersistentStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sb {
namespace {

bool writeAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// After the rename the new directory entry itself must reach the disk too, or a power cut can
// bring the old file back. Failing here is not worth a message: the data is already in place.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error) {
  const std::filesystem::path target(path);
  const std::string temp = path + ".tmp";
  auto fail = [&](std::string_view step, int err) {
    error = std::string(step) + " '" + temp + "' failed (" + std::strerror(err) + ")";
    ::unlink(temp.c_str());
    return false;
  };

  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "creating '" + temp + "' failed (" + std::strerror(errno) + ")";
    return false;
  }
  if (!writeAll(fd, data) || ::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    return fail("writing", saved);
  }
  if (::close(fd) != 0) return fail("closing", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming", errno);
  syncFolder(target.parent_path());
  flushPersistentStorage();
  return true;
}

}  // namespace sb
