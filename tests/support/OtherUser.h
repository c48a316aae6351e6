// What a user who is not root meets at a serial port: exclusive use of a
// port (TIOCEXCL) refuses such a user the open itself, while root passes
// over it. The tests run as root, so the open is tried in a child process
// that has become "nobody"; run as another user, the test's own process is
// such a user already. Such a user reaches only what every user may: a
// checkout or a $TMPDIR inside a private folder (mode 0700, as /root or a
// folder of mktemp -d is) is out of reach.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

// Becomes the user "nobody" when this process is root; false when that
// fails. For a child process only.
inline bool korvBecomeAUserWhoIsNotRoot() {
  if (geteuid() != 0) return true;
  const uid_t nobody = 65534;
  return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

// What an open of the device `path` by a user who is not root gets: 0 when
// it opened, else the errno (EBUSY: exclusive use refused it). The device
// is made readable and writable for every user first, as a port of the
// user's own is.
inline int korvOpenAsAUserWhoIsNotRoot(const std::string& path) {
  chmod(path.c_str(), 0666);
  const pid_t child = fork();
  if (child < 0) return errno;
  if (child == 0) {
    if (!korvBecomeAUserWhoIsNotRoot()) _exit(255);
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    _exit(fd >= 0 ? 0 : errno);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Whether a user who is not root may reach `path` with `mode` (R_OK, W_OK,
// X_OK of access(2)): the folders above it searched, the item itself let.
inline bool korvAUserWhoIsNotRootMay(const std::string& path, int mode) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(korvBecomeAUserWhoIsNotRoot() && access(path.c_str(), mode) == 0 ? 0 : 1);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh folder open to every user, PREFIX-XXXXXX, in the first place that
// a user who is not root reaches: the temporary folder, else /tmp, /var/tmp
// or /dev/shm; removed with all it holds when it goes. Null when none of
// them is such a place.
inline std::unique_ptr<KorvTempFolder> korvFolderForAUserWhoIsNotRoot(const std::string& prefix) {
  std::error_code ec;
  for (const std::filesystem::path& parent :
       {std::filesystem::temp_directory_path(ec), std::filesystem::path("/tmp"), std::filesystem::path("/var/tmp"),
        std::filesystem::path("/dev/shm")}) {
    if (parent.empty() || !std::filesystem::is_directory(parent, ec)) continue;
    std::unique_ptr<KorvTempFolder> folder;
    try {
      folder = std::make_unique<KorvTempFolder>(prefix, parent);
    } catch (const std::runtime_error&) {
      continue;
    }
    std::filesystem::permissions(folder->path(), std::filesystem::perms::all, ec);
    if (!ec && korvAUserWhoIsNotRootMay(folder->string(), R_OK | W_OK | X_OK)) return folder;
  }
  return nullptr;
}
