// The progress texts of long work (plot jobs, link set-up, hard-clip reads),
// read from the progress string list.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"


// Copies entry `entry` of the progress string list (kQVR_Progress...) into
// `text`, at most `size` - 1 bytes and a NUL; an entry that cannot be read
// gives an empty text.
void QVR_progressText(SPPluginRef plugin, ASInt32 entry, char* text, ASInt32 size);

// Shows entry `entry` of the progress string list as the host's progress text
// (an entry that cannot be read shows an empty text).
void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry);

// A loop of many small steps (a step a path) moves the host's bar only when
// it has moved by a thousandth of the way since it last did, or gone back (a
// loop that starts over): a user sees no finer, and asking the host a million
// times takes longer than the steps of a million one-segment paths.
class QVRProgressGate {
 public:
  explicit QVRProgressGate(long maximum) : stride_(maximum >= 2000 ? maximum / 1000 : 1) {}
  // Whether step `current` is to be shown.
  bool due(long current) {
    if (shown_ >= 0 && current >= shown_ && current - shown_ < stride_) return false;
    shown_ = current;
    return true;
  }

 private:
  long stride_;
  long shown_ = -1;
};
