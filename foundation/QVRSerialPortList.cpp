// The serial port list: the extra paths of the environment, then the ports
// of the system's port library.
#include "foundation/QVRSerialPortList.h"

#include <libserialport.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationLog.h"
#include "platform/corefoundation/CFConsole.h"

namespace {

// The record has six slots for listed ports (slot 0 is the chosen one).
enum { kMostPorts = 6 };

// An extra path that is no port is left out: the user who typed it is
// told so once for the life of the process, not at every listing.
void tellLeftOut(const std::string& entry, const std::string& why) {
  static std::set<std::string> told;
  if (!told.insert(entry + "\n" + why).second) return;
  const std::string text = std::string(kQVR_ExtraSerialPortsVariable) + " names " + entry +
                           ", which is not listed as a serial port: " + why + ".";
  KorvConsoleNote(text.c_str());
}

void addOnce(std::vector<std::string>* paths, const std::string& path) {
  for (const std::string& p : *paths)
    if (p == path) return;
  paths->push_back(path);
}

void addExtraPorts(std::vector<std::string>* paths) {
  const char* extra = std::getenv(kQVR_ExtraSerialPortsVariable);
  if (!extra) return;
  const std::string list = extra;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    const std::string noPort = QVR_serialPortUnfit(entry);
    if (!noPort.empty()) {
      tellLeftOut(entry, noPort);
      continue;
    }
    // One the record cannot carry is left out on its own, with its own
    // reason: the ports after it are still listed.
    const std::string device = QVR_serialDevicePath(entry);
    if (const char* unfit = QVR_serialPathUnfit(device))
      tellLeftOut(entry, QVR_serialDeviceUnfitText(entry, device, unfit));
    else
      addOnce(paths, device);
  }
}

bool addSystemPorts(std::vector<std::string>* paths) {
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) != SP_OK) return false;
  for (int k = 0; ports[k]; ++k)
    if (const char* name = sp_get_port_name(ports[k])) addOnce(paths, name);
  sp_free_port_list(ports);
  return true;
}

std::string displayName(const std::string& path) {
  const std::string dev = "/dev/";
  return path.compare(0, dev.size(), dev) == 0 ? path.substr(dev.size()) : path;
}

}  // namespace

int QVR_SerialgetServices() {
  QVR_KorvelixStruct& a = gQVR_FoundationStruct.Answer;
  a.QVR_errorID = kQVR_ErrNoSerialPort;
  a.QVR_portCount = 0;
  std::vector<std::string> paths;
  addExtraPorts(&paths);
  if (!addSystemPorts(&paths)) {
    a.QVR_errorID = kQVR_ErrSystemList;
    QVR_setStatus("[QVR_SerialgetServices] the system's serial ports could not be listed");
    return kQVR_ErrSystemList;
  }
  for (const std::string& path : paths) {
    if (a.QVR_portCount >= kMostPorts) {
      QVR_setStatus("[QVR_SerialgetServices] more serial ports than the list holds: %s and any after it are not listed",
                    path.c_str());
      break;
    }
    if (QVR_serialPathUnfit(path)) {
      a.QVR_errorID = kQVR_ErrPathNotConvertible;
      QVR_setStatus("[QVR_SerialgetServices] the path of a port is too long: %s", path.c_str());
      break;
    }
    a.QVR_portCount += 1;
    a.QVR_errorID = kQVR_Success;
    const int slot = a.QVR_portCount;
    // The bundle keeps its strings: nothing in the record is released.
    a.QVR_portNames[slot] = QVR_keepCString(displayName(path).c_str());
    a.QVR_portOutPaths[slot] = QVR_keepCString(path.c_str());
    a.QVR_portInPaths[slot] = QVR_keepCString(path.c_str());
  }
  return 0;
}

int QVR_KorvelixService3() {
  gQVR_FoundationStruct.Answer.QVR_serviceDone = 3;
  return QVR_SerialgetServices();
}
