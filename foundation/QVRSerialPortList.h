// The serial port list (service 3): the ports of the machine as the system's
// port library finds them, after the extra device paths named in the
// environment variable KORVELIX_EXTRA_SERIAL_PORTS (paths separated by
// ':'), so that a pseudo-terminal such as the plotter simulator's can be
// chosen like a real port. An extra path that is a symbolic link is listed
// as the device it leads to; one that is no character device, or whose
// device the record cannot carry, is left out and told once on standard
// error, and the paths after it are listed; a path listed twice is listed
// once.
#pragma once

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#define kQVR_ExtraSerialPortsVariable "KORVELIX_EXTRA_SERIAL_PORTS"

// The record carries a port's path in 40 bytes: at most 39 ASCII characters.
enum { kQVR_SerialPathMostChars = 39 };

// The device a serial port path names: where it leads when it is a symbolic
// link (/dev/serial/by-id/... leads to /dev/ttyUSB0, which the system's
// list holds), else the path itself. Empty for a link that leads nowhere.
inline std::string QVR_serialDevicePath(const std::string& path) {
  struct stat st = {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char device[PATH_MAX];
  return realpath(path.c_str(), device) ? device : "";
}

// Why the record cannot carry the port path `path` ("is longer than ..."),
// or nullptr when it can.
inline const char* QVR_serialPathUnfit(const std::string& path) {
  if (path.size() > kQVR_SerialPathMostChars) return "is longer than the 39 characters the device services carry";
  for (unsigned char c : path)
    if (c == 0 || c > 127) return "holds a character that is not ASCII";
  return nullptr;
}

// Why the record cannot carry the device `device` that the port path `path`
// names (QVR_serialDevicePath), told by what was given: "its path holds a
// character that is not ASCII", or "it leads to D, whose path ..." for a
// link; `unfit` is the reason QVR_serialPathUnfit gives.
inline std::string QVR_serialDeviceUnfitText(const std::string& path, const std::string& device, const char* unfit) {
  return (device == path ? "its path " : "it leads to " + device + ", whose path ") + unfit;
}

// Why the path `path` (as given, before QVR_serialDevicePath) cannot be a
// serial port ("there is no such file", "it is a folder", ...); empty when
// it names a character device, which a port is.
inline std::string QVR_serialPortUnfit(const std::string& path) {
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0) {
    const int err = errno;
    struct stat link = {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "it is a symbolic link that leads nowhere";
    if (err == ENOENT || err == ENOTDIR) return "there is no such file";
    std::string why = std::strerror(err);
    if (!why.empty()) why[0] = (char)std::tolower((unsigned char)why[0]);
    return "it cannot be reached: " + why;
  }
  if (S_ISCHR(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISREG(st.st_mode)) return "it is a plain file";
  return "it is no character device";
}

// Records 3 and runs the list. Returns its result.
extern "C" int QVR_KorvelixService3();

// Lists the ports into slots 1..6 of QVR_portNames (the path without a
// leading "/dev/"), QVR_portOutPaths and QVR_portInPaths (the device path,
// both). QVR_errorID 23005 and QVR_portCount 0 when there is none, 22007
// when ports were listed. Six ports at most are listed, in the order found:
// a seventh and any after it are left out (the status line names the first
// of them), so that slot k is always the k-th port and the count never
// exceeds the slots. A system port whose path the record cannot carry
// (QVR_serialPathUnfit) ends the listing with 23009. Result 0, or 22002 when the system's list could not
// be read.
extern "C" int QVR_SerialgetServices();
