// The drawer and icon suites: what a dialog's or an item's draw procedure
// draws through. A drawer draws onto a canvas when a picture of the dialog is
// being made (picture.cpp, the only unit that links the picture libraries);
// without one it only records the icons drawn, so a host that never draws a
// picture needs none of those libraries.
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/ADMDrawer.h"
#include "platform/sdk/SPTypes.h"

namespace korvhost {

// Where a picture is drawn: the operations of the picture unit, called with
// the drawing context that every drawer of that picture carries.
struct Canvas {
  void (*fill)(void* target, const ASRect& r, ASInt32 color);
  void (*frame)(void* target, const ASRect& r, ASInt32 color);
  void (*line)(void* target, const ASPoint& a, const ASPoint& b, ASInt32 color);
  void (*icon)(void* target, const std::string& file, int width, int height, const ASRect& r);
  // One line of UTF-8 from `p` (its baseline's left end), cut at `right`.
  void (*text)(void* target, const std::string& s, const ASPoint& p, int right, ASInt32 color);
  // The host's own look of an item (DefaultDraw) inside `bounds`.
  void (*item)(void* target, ADMItemRef item, const ASRect& bounds);
};

}  // namespace korvhost

struct _t_ADMDrawer {
  const korvhost::Canvas* canvas = nullptr;  // null: record only
  void* target = nullptr;              // the canvas's drawing context
  ASRect bounds = {};
  ASInt32 color = kADMBlackColor;
  std::vector<ASInt32>* icons = nullptr;
};

struct _t_ADMIcon {
  ASInt32 id = 0;
  std::string name;
  std::string file;
  int width = 16, height = 16;
};

namespace korvhost {

// The host's look of an item of each kind: what DefaultDraw draws (nothing
// without a canvas).
void drawItemDefault(ADMItemRef item, ADMDrawerRef drawer);
// Runs the item's draw procedure (or the default drawing) without a picture
// and returns the IDs of the icons it drew, in order.
std::vector<ASInt32> iconsDrawnBy(ADMItemRef item);
// The item's bounds in its own coordinates (its top left at 0, 0).
ASRect localBounds(ADMItemRef item);

}  // namespace korvhost
