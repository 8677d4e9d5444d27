// The replacement steps on a POSIX system: file descriptors, mkstemp, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/replace_steps.h"

namespace platform::replace_steps {
namespace {

std::string SystemReason() {
  return std::strerror(errno);
}

int Descriptor(NativeFile file) {
  return static_cast<int>(file);
}

// Only root may keep another user's ownership; otherwise the group is kept
// where allowed and the file belongs to whoever rewrote it, as with any editor.
void KeepOwner(int fd, const struct stat& existing) {
  if (fchown(fd, existing.st_uid, existing.st_gid) != 0)
    (void)fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
}

// mkstemp makes the file 0600; a new file gets the usual mode, a replacement
// the mode of the file it replaces.
void TakeOverModeAndOwner(int fd, const std::string& target) {
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return;
  }
  KeepOwner(fd, existing);
  fchmod(fd, existing.st_mode & 07777);
}

}  // namespace

Opened CreateBeside(const std::string& target) {
  Opened created;
  std::string name = target + ".tmp-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    created.failure = SystemReason();
    return created;
  }
  TakeOverModeAndOwner(fd, target);
  created.file = fd;
  created.path = std::move(name);
  return created;
}

Opened OpenToRead(const std::string& path) {
  Opened opened;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    opened.failure = SystemReason();
  else
    opened.file = fd;
  return opened;
}

std::string WriteAll(NativeFile file, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(Descriptor(file), bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return SystemReason();
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

std::size_t ReadSome(NativeFile file, char* buffer, std::size_t size, std::string& failure) {
  for (;;) {
    const ssize_t n = read(Descriptor(file), buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    failure = SystemReason();
    return 0;
  }
}

std::string Flush(NativeFile file) {
  return fsync(Descriptor(file)) == 0 ? std::string() : SystemReason();
}

std::string Close(NativeFile file) {
  return close(Descriptor(file)) == 0 ? std::string() : SystemReason();
}

std::string MoveOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : SystemReason();
}

void Remove(const std::string& path) {
  unlink(path.c_str());
}

}  // namespace platform::replace_steps
