// Pictures of dialogs with cairo; icons are SVG files of the resource folder
// rendered with librsvg. The drawers of a picture draw through its canvas.
#include "platform/host/picture.h"

#include <cairo.h>
#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/host/dialogfont.h"
#include "platform/host/dialogs.h"
#include "platform/host/drawer.h"
#include "platform/host/macroman.h"
#include "platform/sdk/ADMDialog.h"
#include "platform/sdk/ADMItem.h"

namespace korvhost {
namespace {

const double kScale = 2.0;       // device pixels per dialog pixel
const int kTitleBar = 16;        // the window title above the items
const double kFontSize = kDialogFontSize;
const double kLineHeight = kDialogLineHeight;  // lines of a text that wraps

// What the picture check learns while an item is drawn; kept on the cairo
// context so that every text drawn into it reports there.
struct TextCheck {
  bool cut = false;        // a text did not fit its box
  bool notText = false;    // bytes that are no UTF-8 reached the picture
};
const cairo_user_data_key_t kTextCheckKey = {};

void reportCut(cairo_t* cr) {
  if (auto* check = static_cast<TextCheck*>(cairo_get_user_data(cr, &kTextCheckKey))) check->cut = true;
}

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

// Cairo takes UTF-8 only (any other byte puts the context into its error
// state and blanks the rest of the picture): a byte that is no UTF-8 is
// drawn as U+FFFD and reported.
std::string drawable(cairo_t* cr, const std::string& s) {
  if (g_utf8_validate(s.data(), (gssize)s.size(), nullptr)) return s;
  if (auto* check = static_cast<TextCheck*>(cairo_get_user_data(cr, &kTextCheckKey))) check->notText = true;
  gchar* fixed = g_utf8_make_valid(s.data(), (gssize)s.size());
  std::string out = fixed;
  g_free(fixed);
  return out;
}

// Widths are the face's own, not rounded to the pixels of the picture's
// scale, so that the check and the picture agree at any scale.
void useFont(cairo_t* cr) {
  cairo_select_font_face(cr, kDialogFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double advance(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

void showLine(cairo_t* cr, const std::string& s, double left, double right, double baseline, ASInt32 justify) {
  double w = advance(cr, s);
  double x = left;
  if (justify == kADMCenterJustify) x = left + (right - left - w) / 2;
  if (justify == kADMRightJustify) x = right - w;
  if (w > right - left + 0.5) reportCut(cr);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, s.c_str());
}

// The words of a text over lines no wider than `room`; a word wider than the
// room stands on lines of its own, broken where dialogTextLines counts it.
std::vector<std::string> wrapWords(cairo_t* cr, const std::string& s, double room) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < s.size()) {
    size_t blank = s.find_first_of(" \n", at);
    std::string word = s.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    bool newline = blank != std::string::npos && s[blank] == '\n';
    at = blank == std::string::npos ? s.size() : blank + 1;
    std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && advance(cr, longer) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    if (advance(cr, line) > room) {
      std::vector<std::string> pieces =
          breakWideWord(line, room, [cr](const std::string& t) { return advance(cr, t); }, true);
      line = pieces.back();
      pieces.pop_back();
      lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
    if (newline) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Text in a box, justified. A text that wraps (static texts) fills the lines
// of its box from the top; one line in a box of one line is centred
// vertically. What does not fit is cut by the box, as on screen, and
// reported.
void text(cairo_t* cr, const std::string& raw, double left, double top, double right, double bottom, ASInt32 justify,
          ASInt32 color, bool wrap = false) {
  if (raw.empty()) return;
  const std::string s = drawable(cr, raw);
  useFont(cr);
  cairo_save(cr);
  cairo_rectangle(cr, left - 1, top - 1, right - left + 2, bottom - top + 2);
  cairo_clip(cr);
  setColor(cr, color);
  std::vector<std::string> lines = {s};
  if (wrap && (advance(cr, s) > right - left || s.find('\n') != std::string::npos))
    lines = wrapWords(cr, s, right - left);
  // A line in a box of one line is centred; a box of several lines is
  // filled from its top, as a message reads.
  if (lines.size() == 1 && !(wrap && bottom - top >= 2 * kLineHeight)) {
    showLine(cr, s, left, right, top + (bottom - top) / 2 + kFontSize * 0.35, justify);
  } else {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    if (lines.size() * kLineHeight > bottom - top + (kLineHeight - fe.ascent)) reportCut(cr);
    double baseline = top + fe.ascent;
    for (const std::string& line : lines) {
      showLine(cr, line, left, right, baseline, justify);
      baseline += kLineHeight;
    }
  }
  cairo_restore(cr);
}

// The icon at its own size, centred in the rectangle.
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
  const std::string s = macRomanToUtf8(shownText(item));
  switch (item->type) {
    case kADMTextStaticType:
      text(cr, s, b.left, b.top, b.right, b.bottom, item->justify, ink, true);
      break;
    case kADMTextEditType: {
      fill(cr, b, item->enabled ? kADMWhiteColor : kADMLightColor);
      bool focus = item->dialog && item->dialog->focusItem == item->id;
      frame(cr, b, focus ? kADMHiliteColor : kADMShadowColor);
      text(cr, s, b.left + kEditTextInset, b.top, b.right - kEditTextInset, b.bottom, item->justify, ink);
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
      text(cr, s, b.left + kPopupTextLeft, b.top, b.right - kPopupArrowRoom, b.bottom, kADMLeftJustify, ink);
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
      text(cr, s, b.left + kBoxTextLeft, b.top, b.right, b.bottom, kADMLeftJustify, ink);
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
void canvasText(void* target, const std::string& s, const ASPoint& p, int right, ASInt32 color) {
  text(cairoOf(target), s, p.h, p.v - kFontSize, right, p.v, kADMLeftJustify, color);
}
void canvasItem(void* target, ADMItemRef item, const ASRect& bounds) { drawDefault(cairoOf(target), item, bounds); }

const Canvas kCairoCanvas = {canvasFill, canvasFrame, canvasLine, canvasIcon, canvasText, canvasItem};

// A drawer that draws into the picture's context within `bounds`.
_t_ADMDrawer pictureDrawer(cairo_t* cr, const ASRect& bounds) {
  _t_ADMDrawer d;
  d.canvas = &kCairoCanvas;
  d.target = cr;
  d.bounds = bounds;
  return d;
}

// The flyout menu of a floating dialog sits in the title bar, not among the items.
bool isTitleBarMenu(ADMItemRef item) { return item->id == kADMMenuItemID && !item->dialog->modal; }

// One item at its place: its draw procedure, or the host's default look.
void drawItem(cairo_t* cr, ADMItemRef item) {
  cairo_save(cr);
  cairo_translate(cr, item->bounds.left, item->bounds.top);
  ASRect local = localBounds(item);
  // Frames of no height are lines: leave them a pixel to draw in.
  cairo_rectangle(cr, -1, -1, width(local) + 2, std::max(1.0, height(local)) + 2);
  cairo_clip(cr);
  _t_ADMDrawer d = pictureDrawer(cr, local);
  if (item->drawProc) item->drawProc(item, &d);
  else drawDefault(cr, item, local);
  cairo_restore(cr);
}

// The window's size: the dialog's own, or for a dialog never sized the room
// its items take.
void windowSize(ADMDialogRef dialog, int* w, int* h) {
  *w = dialog->width;
  *h = dialog->height;
  if (*w <= 0 || *h <= 0) {
    for (ADMItemRef item : itemsInOrder(dialog)) {
      if (!item->visible || isTitleBarMenu(item)) continue;
      if (dialog->width <= 0) *w = std::max(*w, (int)item->bounds.right + 4);
      if (dialog->height <= 0) *h = std::max(*h, (int)item->bounds.bottom + 4);
    }
  }
  *w = std::clamp(*w, 40, 4000);
  *h = std::clamp(*h, 20, 4000);
}

// The dialog as a user sees it: title bar, background, the dialog's own
// drawing, then every shown item in creation order. Items reaching out of
// the window are cut by it, as on screen.
cairo_surface_t* drawDialog(ADMDialogRef dialog) {
  int w = 0, h = 0;
  windowSize(dialog, &w, &h);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)(w * kScale),
                                                        (int)((h + kTitleBar) * kScale));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  fill(cr, ASRect{0, 0, (ASInt16)w, (ASInt16)kTitleBar}, kADMShadowColor);
  text(cr, macRomanToUtf8(dialog->text.empty() ? dialog->name : dialog->text), 4, 0, w - 4, kTitleBar,
       kADMLeftJustify, kADMWhiteColor);
  cairo_translate(cr, 0, kTitleBar);
  fill(cr, ASRect{0, 0, (ASInt16)w, (ASInt16)h}, kADMBackgroundColor);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (dialog->drawProc) {
    _t_ADMDrawer d = pictureDrawer(cr, ASRect{0, 0, (ASInt16)w, (ASInt16)h});
    dialog->drawProc(dialog, &d);
  }
  for (ADMItemRef item : itemsInOrder(dialog)) {
    if (!item->visible) continue;
    if (isTitleBarMenu(item)) {
      cairo_save(cr);
      cairo_reset_clip(cr);
      setColor(cr, kADMWhiteColor);
      cairo_move_to(cr, w - 14, -11);
      cairo_line_to(cr, w - 4, -11);
      cairo_line_to(cr, w - 9, -5);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_restore(cr);
      continue;
    }
    drawItem(cr, item);
  }
  cairo_destroy(cr);
  return surface;
}

// Whether an item must leave ink: a static text without text and the host's
// own flyout menu show nothing of their own.
bool mustShow(ADMItemRef item) {
  if (!item->visible || isTitleBarMenu(item)) return false;
  if (item->type == kADMTextStaticType) {
    // Blanks (the no-break space 0xCA among them) leave no ink either.
    const std::string s = shownText(item);
    return s.find_first_not_of(" \xCA") != std::string::npos;
  }
  return true;
}

// The columns of the surface that hold pixels differing from the dialog's
// background, in device pixels; none (left > right) on a blank surface.
struct InkColumns {
  int left = 1 << 30, right = -1;
  bool any() const { return left <= right; }
};
InkColumns inkColumns(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const Rgb bg = colorOf(kADMBackgroundColor);
  const int want[3] = {(int)std::lround(bg.b * 255), (int)std::lround(bg.g * 255), (int)std::lround(bg.r * 255)};
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // A pixel is ink when a colour strays from the background's; one that
  // holds the same bytes as a pixel found blank is blank.
  uint32_t blank = 0;
  bool knowBlank = false;
  auto inked = [&](const unsigned char* px) {
    uint32_t bytes;
    std::memcpy(&bytes, px, sizeof bytes);
    if (knowBlank && bytes == blank) return false;
    if (std::abs(px[0] - want[0]) > 24 || std::abs(px[1] - want[1]) > 24 || std::abs(px[2] - want[2]) > 24)
      return true;
    blank = bytes;
    knowBlank = true;
    return false;
  };
  // Each row is read only where it could move an edge found so far: from
  // the left up to the leftmost ink, then from the right down to the
  // rightmost ink or to where the left's reading stopped.
  InkColumns ink;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + (size_t)y * stride;
    const int leftEnd = std::min(ink.left, w);
    int x = 0;
    while (x < leftEnd && !inked(row + 4 * x)) ++x;
    if (x < leftEnd) ink.left = x;
    for (int r = w - 1; r > std::max(ink.right, x - 1); --r)
      if (inked(row + 4 * r)) {
        ink.right = r;
        break;
      }
  }
  return ink;
}

std::string describeItem(ADMItemRef item) {
  std::string s = "item " + std::to_string(item->id);
  const std::string shown = macRomanToUtf8(shownText(item));
  if (!shown.empty()) s += " \"" + shown + "\"";
  return s;
}

// A figure and the unit beside it read as one quantity when their inks stand
// a few pixels apart: closer they run together ("28units"), further the unit
// seems to belong to nothing ("4.2      G"). Dialog pixels.
const double kUnitGapLeast = 2;
const double kUnitGapMost = 6;
// A unit's item starts within this of the right of its figure's item; a
// label further off (a title of the next control) is no unit.
const int kUnitBeside = 3;

// What an item shows ends in a figure: a number field or a value text.
bool endsInFigure(ADMItemRef item) {
  const std::string s = shownText(item);
  const size_t last = s.find_last_not_of(" \xCA");
  return last != std::string::npos && std::isdigit((unsigned char)s[last]);
}

// A static text that starts as a unit does: a letter (Mac OS Roman's
// letters and signs above ASCII among them: µm, °) or a per cent sign.
bool startsAsUnit(ADMItemRef item) {
  if (item->type != kADMTextStaticType) return false;
  const std::string s = shownText(item);
  const size_t first = s.find_first_not_of(" \xCA");
  if (first == std::string::npos) return false;
  const unsigned char c = (unsigned char)s[first];
  return std::isalpha(c) || c >= 0x80 || c == '%';
}

// Two items on one row: their heights overlap by half the lower one.
bool sameRow(const ASRect& a, const ASRect& b) {
  const int overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return 2 * overlap >= std::min(a.bottom - a.top, b.bottom - b.top);
}

// An item's ink drawn alone, in dialog pixels of the window.
struct ItemInk {
  ADMItemRef item;
  double left, right;
};

void checkUnits(const std::vector<ItemInk>& inks, std::vector<std::string>* faults) {
  for (const ItemInk& unit : inks) {
    if (!startsAsUnit(unit.item)) continue;
    const ASRect& u = unit.item->bounds;
    for (const ItemInk& figure : inks) {
      const ASRect& f = figure.item->bounds;
      if (figure.item == unit.item || f.right > u.left + 1 || u.left - f.right > kUnitBeside || !sameRow(f, u) ||
          !endsInFigure(figure.item))
        continue;
      const double gap = unit.left - figure.right;
      char pixels[32];
      std::snprintf(pixels, sizeof pixels, "%.1f", gap);
      if (gap < kUnitGapLeast)
        faults->push_back(describeItem(figure.item) + " touches its unit, " + describeItem(unit.item) + " (" +
                          pixels + " pixels apart)");
      else if (gap > kUnitGapMost)
        faults->push_back(describeItem(figure.item) + " stands far from its unit, " + describeItem(unit.item) +
                          " (" + pixels + " pixels apart)");
    }
  }
}

}  // namespace

bool writeDialogPicture(ADMDialogRef dialog, const std::string& path, std::string* error) {
  if (!dialog) {
    if (error) *error = "no dialog";
    return false;
  }
  // Made in memory, then written: a write that fails part way (a full
  // disk, the file size limit) takes its file back rather than leave a
  // picture cut short, and says the system's cause.
  cairo_surface_t* surface = drawDialog(dialog);
  std::string png;
  const cairo_status_t st = cairo_surface_write_to_png_stream(
      surface,
      [](void* to, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int cause = fd < 0 ? errno : 0;
  size_t done = 0;
  while (cause == 0 && done < png.size()) {
    const ssize_t n = write(fd, png.data() + done, png.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) cause = n < 0 ? errno : EIO;
    else done += (size_t)n;
  }
  if (fd >= 0 && close(fd) != 0 && cause == 0) cause = errno;
  if (cause == 0) return true;
  if (fd >= 0) unlink(path.c_str());
  if (error) *error = "cannot write " + path + ": " + std::strerror(cause);
  return false;
}

std::vector<std::string> pictureFaults(ADMDialogRef dialog) {
  std::vector<std::string> faults;
  if (!dialog) return faults;
  int w = 0, h = 0;
  windowSize(dialog, &w, &h);
  std::vector<ItemInk> inks;
  for (ADMItemRef item : itemsInOrder(dialog)) {
    if (!mustShow(item)) continue;
    const ASRect& b = item->bounds;
    if (b.left < 0 || b.top < 0 || b.right > w || b.bottom > h)
      faults.push_back(describeItem(item) + " lies outside the " + std::to_string(w) + " x " + std::to_string(h) +
                       " window at " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", " +
                       std::to_string(b.top) + ".." + std::to_string(b.bottom));
    // Alone on the background, in a margin of a pixel as the picture draws it.
    const int iw = std::max(1, (int)width(b)) + 2, ih = std::max(1, (int)height(b)) + 2;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)(iw * kScale), (int)(ih * kScale));
    cairo_t* cr = cairo_create(surface);
    TextCheck check;
    cairo_set_user_data(cr, &kTextCheckKey, &check, nullptr);
    cairo_scale(cr, kScale, kScale);
    fill(cr, ASRect{0, 0, (ASInt16)iw, (ASInt16)ih}, kADMBackgroundColor);
    cairo_translate(cr, 1 - b.left, 1 - b.top);
    drawItem(cr, item);
    const cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS)
      faults.push_back(describeItem(item) + " cannot be drawn: " + cairo_status_to_string(st));
    else if (const InkColumns ink = inkColumns(surface); !ink.any())
      faults.push_back(describeItem(item) + " shows but is not drawn");
    else
      inks.push_back({item, ink.left / kScale - 1 + b.left, (ink.right + 1) / kScale - 1 + b.left});
    if (check.cut) faults.push_back(describeItem(item) + " is cut by its item");
    if (check.notText) faults.push_back(describeItem(item) + " holds bytes that are no text");
    cairo_surface_destroy(surface);
  }
  checkUnits(inks, &faults);
  return faults;
}

}  // namespace korvhost
