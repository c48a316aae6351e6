// The state of one run of the job driver, shared by the driver's units: the
// panel loops (QVRdispatch), the job's files (QVRplotFiles), what goes on a
// panel (QVRjobPanel) and the sending (QVRsend). Internal to the driver.
#pragma once
#include <string>
#include <vector>

#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVR_KorvelixStruct.h"

struct KorvelixOptiNode;

// One plot file of the job, as the send loop needs it again. The name is
// the interned string its record was given (it lives as long as the
// module): a tiled job has thousands.
struct QVRwrittenFile {
  FSRef ref;
  CFStringRef name;  // null when the name could not be interned
  bool sent;         // handed to the plotter
};

struct QVRjob {
  SPPluginRef plugin;
  FSSpec spec;  // the file being written; handed to every writer
  KorvelixOptiNode* first;
  QVR_TicketStruct ticket;
  double L, H, o;      // panel length and height, overlap, plotter units
  UInt32 plotNumber;   // file-name number of the single-panel path
  UInt32 copyNumber;   // file-name number of the tile path's panel copy
  std::vector<QVRwrittenFile> written;  // every plot file made, in order
  bool ticketMade;     // the job-ticket file was made, at ticketRef
  FSRef ticketRef;
  bool sendingBegan;   // the job asked before a panel, or handed one to the bundle
  bool linkTaken;      // the job took its port or interface before its first question
  // Panels the job is to send (panel copies, or the tiles of the range for
  // every panel copy), whether or not their files were written.
  size_t panelsAsked;
  // Panels handed to the serial line before the plotter went away, while the
  // job held the line: the line cannot tell how much of them arrived, so
  // none of them counts as sent.
  size_t panelsInDoubt;
  // A panel on its way was stopped at once (a second interrupt), held by
  // the plotter's XOFF for good, left by a USB plotter that stopped taking
  // it, or the plotter went away under it: part of it may have reached the
  // plotter.
  bool panelCut;
  // How the last move of the document folder into the archive ended, and
  // whether one took it there.
  OSErr archiveErr;
  bool archived;
};

// The tile being written on the tile path.
struct QVRtileAt {
  int i, j;  // tile index along the panel length and height
  bool lastI, lastJ;
};

// Tiles go along the panel length first on axes 0 and 3 (and their files are
// named "_X" i "_Y" j), along the panel height first on axes 1 and 2.
inline bool QVR_heightAxisFirst() { return QVR_PLT.KVL_Plotteraxis == 1 || QVR_PLT.KVL_Plotteraxis == 2; }
