// Host suite ADMDialogGroup: group and position of floating dialogs and the
// visibility of their docks.
#include <map>
#include <string>

#include "platform/host/dialoggroups.h"
#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

struct Place {
  std::string group;
  ASInt32 code = 0;
};

struct GroupState {
  std::map<ADMDialogRef, Place> places;
  std::map<ASInt32, bool> docksShown;
  ASInt32 nextCode = 0x1000;  // codes the host hands out to undocked dialogs
};

GroupState& S() {
  static GroupState s;
  return s;
}

ASErr getDialogGroupInfo(ADMDialogRef dialog, const char** groupName, ASInt32* positionCode) {
  if (!dialog) return kBadParameterErr;
  auto it = S().places.find(dialog);
  if (it == S().places.end()) {
    // A floating dialog the host never docked sits alone in its own group.
    it = S().places.emplace(dialog, Place{dialog->name, S().nextCode++}).first;
  }
  if (groupName) *groupName = it->second.group.c_str();
  if (positionCode) *positionCode = it->second.code;
  return kNoErr;
}

ASBoolean isDialogVisibleAt(ASInt32 code) {
  for (const auto& [dialog, place] : S().places)
    if (place.code == code && dialog->visible) return 1;
  return 0;
}

ASBoolean isDockVisible(ASInt32 code) {
  auto it = S().docksShown.find(code);
  if (it != S().docksShown.end()) return it->second ? 1 : 0;
  return isDialogVisibleAt(code);
}

ASErr restoreFloatingDialog(ADMDialogRef dialog, const char* groupName, ASInt32 positionCode) {
  if (!dialog) return kBadParameterErr;
  std::string group = groupName ? groupName : "";
  // Alone in a group of its own unless it was docked with others.
  S().places[dialog] = Place{group.empty() ? dialog->name : group, positionCode};
  return kNoErr;
}

}  // namespace

void setDockShown(ASInt32 positionCode, bool shown) { S().docksShown[positionCode] = shown; }

void dialogGroupsReset() {
  S().places.clear();
  S().docksShown.clear();
  S().nextCode = 0x1000;
}

ADMDialogGroupSuite4 gADMDialogGroup = {getDialogGroupInfo, isDockVisible, isDialogVisibleAt, restoreFloatingDialog};

}  // namespace korvhost
