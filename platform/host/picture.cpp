// Pictures of dialogs with cairo; icons are SVG files of the resource folder
// rendered with librsvg. The drawers of a picture draw through its canvas.
#include "platform/host/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "platform/host/dialogs.h"
#include "platform/host/drawer.h"
#include "platform/sdk/ADMDialog.h"
#include "platform/sdk/ADMItem.h"

namespace korvhost {
namespace {

const double kScale = 2.0;       // device pixels per dialog pixel
const int kTitleBar = 16;        // the window title above the items
const double kFontSize = 10.0;

struct Rgb {
  double r, g, b;
};

Rgb colorOf(ASInt32 color) {
  switch (color) {
    case kADMWhiteColor: return {1, 1, 1};
    case kADMHiliteColor: return {0.24, 0.47, 0.85};
    case kADMHiliteTextColor: return {1, 1, 1};
    case kADMLightColor: return {0.96, 0.96, 0.96};
    case kADMBackgroundColor: return {0.87, 0.87, 0.87};
    case kADMShadowColor: return {0.55, 0.55, 0.55};
    case kADMDisabledColor: return {0.62, 0.62, 0.62};
    case kADMButtonUpColor: return {0.95, 0.95, 0.95};
    case kADMButtonDownColor: return {0.72, 0.72, 0.72};
    default: return {0, 0, 0};
  }
}

void setColor(cairo_t* cr, ASInt32 color) {
  Rgb c = colorOf(color);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

double width(const ASRect& r) { return r.right - r.left; }
double height(const ASRect& r) { return r.bottom - r.top; }

void fill(cairo_t* cr, const ASRect& r, ASInt32 color) {
  setColor(cr, color);
  cairo_rectangle(cr, r.left, r.top, width(r), height(r));
  cairo_fill(cr);
}

void frame(cairo_t* cr, const ASRect& r, ASInt32 color) {
  setColor(cr, color);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, std::max(0.0, width(r) - 1), std::max(0.0, height(r) - 1));
  cairo_stroke(cr);
}

// One line of text in a box, justified, vertically centred.
void text(cairo_t* cr, const std::string& s, double left, double top, double right, double bottom, ASInt32 justify,
          ASInt32 color) {
  if (s.empty()) return;
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  double x = left;
  if (justify == kADMCenterJustify) x = left + (right - left - e.x_advance) / 2;
  if (justify == kADMRightJustify) x = right - e.x_advance;
  double y = top + (bottom - top) / 2 + kFontSize * 0.35;
  cairo_save(cr);
  cairo_rectangle(cr, left - 1, top - 1, right - left + 2, bottom - top + 2);
  cairo_clip(cr);
  setColor(cr, color);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

void drawIcon(cairo_t* cr, const std::string& file, int iconWidth, int iconHeight, const ASRect& r) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!h) {
    if (err) g_error_free(err);
    return;
  }
  RsvgRectangle view;
  view.x = r.left + (width(r) - iconWidth) / 2.0;
  view.y = r.top + (height(r) - iconHeight) / 2.0;
  view.width = iconWidth;
  view.height = iconHeight;
  rsvg_handle_render_document(h, cr, &view, &err);
  if (err) g_error_free(err);
  g_object_unref(h);
}

// ---- Default drawing of each kind ----

void drawDefault(cairo_t* cr, ADMItemRef item, const ASRect& b) {
  const ASInt32 ink = item->enabled ? kADMBlackColor : kADMDisabledColor;
  const std::string s = shownText(item);
  switch (item->type) {
    case kADMTextStaticType:
      text(cr, s, b.left, b.top, b.right, b.bottom, item->justify, ink);
      break;
    case kADMTextEditType: {
      fill(cr, b, item->enabled ? kADMWhiteColor : kADMLightColor);
      bool focus = item->dialog && item->dialog->focusItem == item->id;
      frame(cr, b, focus ? kADMHiliteColor : kADMShadowColor);
      text(cr, s, b.left + 3, b.top, b.right - 3, b.bottom, item->justify, ink);
      break;
    }
    case kADMPushButtonType:
      fill(cr, b, kADMButtonUpColor);
      frame(cr, b, item->enabled ? kADMBlackColor : kADMShadowColor);
      text(cr, s, b.left + 2, b.top, b.right - 2, b.bottom, kADMCenterJustify, ink);
      break;
    case kADMPopupListType: {
      fill(cr, b, kADMWhiteColor);
      frame(cr, b, kADMShadowColor);
      text(cr, s, b.left + 4, b.top, b.right - 14, b.bottom, kADMLeftJustify, ink);
      double cx = b.right - 8, cy = b.top + height(b) / 2;
      setColor(cr, ink);
      cairo_move_to(cr, cx - 4, cy - 2);
      cairo_line_to(cr, cx + 4, cy - 2);
      cairo_line_to(cr, cx, cy + 3);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case kADMTextCheckBoxType:
    case kADMTextRadioButtonType: {
      double cy = b.top + height(b) / 2;
      ASRect box = {b.left, (ASInt16)(cy - 5), (ASInt16)(b.left + 11), (ASInt16)(cy + 6)};
      if (item->type == kADMTextCheckBoxType) {
        fill(cr, box, kADMWhiteColor);
        frame(cr, box, ink);
        if (item->checked) {
          setColor(cr, ink);
          cairo_set_line_width(cr, 1.5);
          cairo_move_to(cr, box.left + 2, cy);
          cairo_line_to(cr, box.left + 4.5, cy + 3);
          cairo_line_to(cr, box.left + 9, cy - 3);
          cairo_stroke(cr);
        }
      } else {
        setColor(cr, kADMWhiteColor);
        cairo_arc(cr, b.left + 5.5, cy + 0.5, 5, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (item->checked) {
          cairo_arc(cr, b.left + 5.5, cy + 0.5, 2.5, 0, 2 * M_PI);
          cairo_fill(cr);
        }
      }
      text(cr, s, b.left + 15, b.top, b.right, b.bottom, kADMLeftJustify, ink);
      break;
    }
    case kADMFrameType:
      frame(cr, b, kADMShadowColor);
      break;
    case kADMSliderType: {
      double cy = b.top + height(b) / 2;
      setColor(cr, kADMShadowColor);
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, b.left + 4, cy);
      cairo_line_to(cr, b.right - 4, cy);
      cairo_stroke(cr);
      double span = item->maxValue > item->minValue ? item->maxValue - item->minValue : 1;
      double x = b.left + 4 + (width(b) - 8) * (item->value - item->minValue) / span;
      setColor(cr, ink);
      cairo_rectangle(cr, x - 3, cy - 5, 6, 10);
      cairo_fill(cr);
      break;
    }
    default:  // user items and pictures draw themselves
      break;
  }
}

// ---- The canvas of a picture ----

cairo_t* cairoOf(void* target) { return static_cast<cairo_t*>(target); }

void canvasFill(void* target, const ASRect& r, ASInt32 color) { fill(cairoOf(target), r, color); }
void canvasFrame(void* target, const ASRect& r, ASInt32 color) { frame(cairoOf(target), r, color); }
void canvasLine(void* target, const ASPoint& a, const ASPoint& b, ASInt32 color) {
  cairo_t* cr = cairoOf(target);
  setColor(cr, color);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, a.h + 0.5, a.v + 0.5);
  cairo_line_to(cr, b.h + 0.5, b.v + 0.5);
  cairo_stroke(cr);
}
void canvasIcon(void* target, const std::string& file, int iconWidth, int iconHeight, const ASRect& r) {
  drawIcon(cairoOf(target), file, iconWidth, iconHeight, r);
}
void canvasText(void* target, const char* s, const ASPoint& p, ASInt32 color) {
  text(cairoOf(target), s, p.h, p.v - kFontSize, p.h + 1000, p.v, kADMLeftJustify, color);
}
void canvasItem(void* target, ADMItemRef item, const ASRect& bounds) { drawDefault(cairoOf(target), item, bounds); }

const Canvas kCairoCanvas = {canvasFill, canvasFrame, canvasLine, canvasIcon, canvasText, canvasItem};

}  // namespace

bool writeDialogPicture(ADMDialogRef dialog, const std::string& path, std::string* error) {
  if (!dialog) {
    if (error) *error = "no dialog";
    return false;
  }
  int w = dialog->width, h = dialog->height;
  for (ADMItemRef item : itemsInOrder(dialog)) {  // a dialog never sized holds its items
    if (!item->visible) continue;
    w = std::max(w, (int)item->bounds.right + 4);
    h = std::max(h, (int)item->bounds.bottom + 4);
  }
  w = std::clamp(w, 40, 4000);
  h = std::clamp(h, 20, 4000);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)(w * kScale),
                                                        (int)((h + kTitleBar) * kScale));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  fill(cr, ASRect{0, 0, (ASInt16)w, (ASInt16)kTitleBar}, kADMShadowColor);
  text(cr, dialog->text.empty() ? dialog->name : dialog->text, 4, 0, w - 4, kTitleBar, kADMLeftJustify,
       kADMWhiteColor);
  cairo_translate(cr, 0, kTitleBar);
  fill(cr, ASRect{0, 0, (ASInt16)w, (ASInt16)h}, kADMBackgroundColor);
  if (dialog->drawProc) {
    _t_ADMDrawer d;
    d.canvas = &kCairoCanvas;
    d.target = cr;
    d.bounds = ASRect{0, 0, (ASInt16)w, (ASInt16)h};
    dialog->drawProc(dialog, &d);
  }
  for (ADMItemRef item : itemsInOrder(dialog)) {
    if (!item->visible) continue;
    if (item->id == kADMMenuItemID && !dialog->modal) {  // the flyout menu's button in the title bar
      setColor(cr, kADMWhiteColor);
      cairo_move_to(cr, w - 14, -11);
      cairo_line_to(cr, w - 4, -11);
      cairo_line_to(cr, w - 9, -5);
      cairo_close_path(cr);
      cairo_fill(cr);
      continue;
    }
    cairo_save(cr);
    cairo_translate(cr, item->bounds.left, item->bounds.top);
    ASRect local = localBounds(item);
    // Frames of no height are lines: leave them a pixel to draw in.
    cairo_rectangle(cr, -1, -1, width(local) + 2, std::max(1.0, height(local)) + 2);
    cairo_clip(cr);
    _t_ADMDrawer d;
    d.canvas = &kCairoCanvas;
    d.target = cr;
    d.bounds = local;
    if (item->drawProc) item->drawProc(item, &d);
    else drawDefault(cr, item, local);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace korvhost
