// The drawer and icon suites. Drawing goes to the drawer's canvas when a
// picture is being made; icons drawn are recorded either way.
#include "platform/host/drawer.h"

#include <libxml/xmlreader.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/host/dialogs.h"
#include "platform/host/macroman.h"
#include "platform/host/resources.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// A length of the root element in pixels: a plain number or one in px.
bool pixels(xmlTextReaderPtr reader, const char* name, double* out) {
  xmlChar* value = xmlTextReaderGetAttribute(reader, BAD_CAST name);
  if (!value) return false;
  const char* s = reinterpret_cast<const char*>(value);
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  while (end != s && std::isspace((unsigned char)*end)) ++end;
  const bool ok = end != s && std::isfinite(v) && (*end == '\0' || (end[0] == 'p' && end[1] == 'x' && end[2] == '\0'));
  if (ok) *out = v;
  xmlFree(value);
  return ok;
}

// The size an SVG file gives itself (the width and height of its root
// element in pixels), or the icon size when it gives none or gives it in
// other units. Only the start of the file is read, and no picture library
// is needed.
void svgSize(const std::string& file, int* w, int* h) {
  xmlTextReaderPtr reader =
      xmlReaderForFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!reader) return;
  while (xmlTextReaderRead(reader) == 1) {
    if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) continue;
    double dw = 0, dh = 0;
    if (pixels(reader, "width", &dw) && pixels(reader, "height", &dh) && dw >= 1 && dh >= 1) {
      *w = (int)std::lround(dw);
      *h = (int)std::lround(dh);
    }
    break;
  }
  xmlFreeTextReader(reader);
}

// ---- Drawer suite ----

void getBoundsRect(ADMDrawerRef d, ASRect* r) {
  if (r) *r = d ? d->bounds : ASRect{};
}
void setADMColor(ADMDrawerRef d, ASInt32 color) {
  if (d) d->color = color;
}
void clearRect(ADMDrawerRef d, const ASRect* r) {
  if (d && d->canvas && r) d->canvas->fill(d->target, *r, kADMBackgroundColor);
}
void fillRect(ADMDrawerRef d, const ASRect* r) {
  if (d && d->canvas && r) d->canvas->fill(d->target, *r, d->color);
}
void frameRect(ADMDrawerRef d, const ASRect* r) {
  if (d && d->canvas && r) d->canvas->frame(d->target, *r, d->color);
}
void drawLine(ADMDrawerRef d, const ASPoint* a, const ASPoint* b) {
  if (d && d->canvas && a && b) d->canvas->line(d->target, *a, *b, d->color);
}
void drawIconCentered(ADMDrawerRef d, ADMIconRef icon, const ASRect* r) {
  if (!d || !icon || !r) return;
  if (d->icons) d->icons->push_back(icon->id);
  if (d->canvas && !icon->file.empty()) d->canvas->icon(d->target, icon->file, icon->width, icon->height, *r);
}
void drawText(ADMDrawerRef d, const char* s, const ASPoint* p) {
  if (d && d->canvas && s && p) d->canvas->text(d->target, macRomanToUtf8(s), *p, d->bounds.right, d->color);
}

// ---- Icon suite ----

ADMIconRef getFromResource(SPPluginRef, const char* name, ASInt32 iconID, ASInt32) {
  // The ID finds the icon; names are only labels and several IDs share one.
  std::string file = iconFile(iconID);
  if (file.empty()) return nullptr;
  auto* icon = new _t_ADMIcon;
  icon->id = iconID;
  icon->name = name ? name : "";
  icon->file = file;
  svgSize(file, &icon->width, &icon->height);  // a picture is larger than an icon
  return icon;
}
void destroyIcon(ADMIconRef icon) { delete icon; }
ASInt32 iconWidth(ADMIconRef icon) { return icon ? icon->width : 0; }
ASInt32 iconHeight(ADMIconRef icon) { return icon ? icon->height : 0; }

}  // namespace

ASRect localBounds(ADMItemRef item) {
  return ASRect{0, 0, (ASInt16)(item->bounds.right - item->bounds.left),
                (ASInt16)(item->bounds.bottom - item->bounds.top)};
}

void drawItemDefault(ADMItemRef item, ADMDrawerRef drawer) {
  if (!item || !drawer || !drawer->canvas) return;
  drawer->canvas->item(drawer->target, item, drawer->bounds);
}

std::vector<ASInt32> iconsDrawnBy(ADMItemRef item) {
  std::vector<ASInt32> icons;
  if (!item) return icons;
  _t_ADMDrawer d;
  d.bounds = localBounds(item);
  d.icons = &icons;
  if (item->drawProc) item->drawProc(item, &d);
  return icons;
}

ADMDrawerSuite5 gADMDrawer = {getBoundsRect, setADMColor, clearRect, fillRect, frameRect,
                              drawLine,      drawIconCentered, drawText};
ADMIconSuite2 gADMIcon = {getFromResource, destroyIcon, iconWidth, iconHeight};

}  // namespace korvhost
