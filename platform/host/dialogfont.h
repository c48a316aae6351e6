// The host's dialog font: the face and size its pictures draw texts in, and
// the width of a text in it (the face's own metrics, no picture library
// needed), so that the best size the dialog manager reports for an item is
// the room its picture takes.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace korvhost {

extern const char kDialogFontFace[];
constexpr double kDialogFontSize = 9.5;  // pixels
constexpr int kDialogLineHeight = 12;     // pixels from a line of a wrapped text to the next

// The room the host's look of a kind of item leaves beside its text, in
// pixels: the picture draws the text within it, the best size adds it.
enum {
  kEditTextInset = 2,     // edit fields, each side
  kButtonTextInset = 10,  // push buttons, each side, in the best size (the text is centred)
  kPopupTextLeft = 4,     // popups: left of the text,
  kPopupArrowRoom = 14,   // and the arrow at the right
  kBoxTextLeft = 15,      // check boxes and radio buttons: the box
};

// The width in pixels of a text of the plug-in's (Mac OS Roman) in the
// dialog font.
double dialogTextWidth(const std::string& text);
// The lines a text wraps to in `room` pixels, as the pictures wrap a static
// text: at blanks, a word wider than the room on lines of its own (see
// breakWideWord), and a new line at every line break. At least 1.
int dialogTextLines(const std::string& text, double room);

// A word wider than `room` pixels (a path, which has no blanks) over as many
// lines as it takes, none of it lost at the right edge: each line is broken
// after its last '/' that fits, where that leaves it at least half full,
// else after its last character that fits (at least one). `width` measures
// a text; `utf8` keeps the bytes of a UTF-8 character together (a text of
// the plug-in's, Mac Roman, has a character a byte).
std::vector<std::string> breakWideWord(const std::string& word, double room,
                                       const std::function<double(const std::string&)>& width, bool utf8);

}  // namespace korvhost
