// Host suite "AI Art Suite", version 1012: the calls the plug-in makes.
// Art objects are the host's; a handle stays valid while its document is open.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 1012

// Host art types, as GetArtType reports them.
enum : short {
  kUnknownArt = 0,
  kGroupArt = 1,
  kPathArt = 2,
  kCompoundPathArt = 3,
  kTextArt = 4,
  kTextPathArt = 5,
  kTextRunArt = 6,
  kPlacedArt = 7,
  kMysteryPathArt = 8,
  kRasterArt = 9,
  kPluginArt = 10,
  kMeshArt = 11,
  kTextFrameArt = 12,
  kSymbolArt = 13,
  kForeignArt = 14,
  kLegacyTextArt = 15,
};

// Returned for a handle that names no art of the open document.
#define kBadArtHandleErr KORV_FOURCC('A', 'R', 'T', '?')

struct AIArtSuite {
  // *type = one of the art types above.
  ASErr (*GetArtType)(AIArtHandle art, short* type);
  // Bounds in document points, y upwards (top > bottom); a stroked path
  // reaches half its stroke width beyond its geometry on every side. A group
  // or compound path gives the union of its members.
  ASErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  // True when the art (or, for a group, any member) is painted with a stroke.
  ASBoolean (*ArtHasStroke)(AIArtHandle art);
  // The layer that holds the art.
  ASErr (*GetArtLayer)(AIArtHandle art, AILayerHandle* layer);
  // Tree walks; a missing parent, child or sibling gives a null handle.
  ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
};
