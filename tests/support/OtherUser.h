// What a user who is not root meets at a serial port: exclusive use of a
// port (TIOCEXCL) refuses such a user the open itself, while root passes
// over it. The tests run as root, so the open is tried in a child process
// that has become "nobody"; run as another user, the test's own process is
// such a user already.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
