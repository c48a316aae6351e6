// The dialog font's metrics.
#include "platform/host/dialogfont.h"

#include <algorithm>

namespace korvhost {

// Nimbus Sans (fonts-urw-base35) has Helvetica's widths.
const char kDialogFontFace[] = "Nimbus Sans";

namespace {

// Advance widths of the characters 32..126, in thousandths of the size.
const short kAsciiWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   // space../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,        // p..~
};
// The no-break space is a space; the other letters and signs of the upper
// half are about as wide as a digit.
const unsigned char kNoBreakSpace = 0xCA;
const short kSpaceWidth = 278, kUpperHalfWidth = 584;

}  // namespace

double dialogTextWidth(const std::string& text) {
  long thousandths = 0;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) thousandths += kAsciiWidths[c - 32];
    else if (c == kNoBreakSpace) thousandths += kSpaceWidth;
    else if (c >= 0x80) thousandths += kUpperHalfWidth;
  }
  return thousandths * kDialogFontSize / 1000.0;
}

int dialogTextLines(const std::string& text, double room) {
  int lines = 1;
  std::string line;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && dialogTextWidth(longer) > room) {
      ++lines;
      line = word;
    } else {
      line = longer;
    }
    if (dialogTextWidth(line) > room) {
      const std::vector<std::string> pieces = breakWideWord(line, room, dialogTextWidth, false);
      lines += (int)pieces.size() - 1;
      line = pieces.back();
    }
    if (end < text.size() && text[end] == '\n') {
      ++lines;
      line.clear();
    }
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> breakWideWord(const std::string& word, double room,
                                       const std::function<double(const std::string&)>& width, bool utf8) {
  std::vector<std::string> pieces;
  std::string rest = word;
  const auto boundary = [&](size_t k) {
    return k == rest.size() || !utf8 || ((unsigned char)rest[k] & 0xC0) != 0x80;
  };
  while (width(rest) > room) {
    size_t fit = 0, slash = 0;
    for (size_t k = 1; k <= rest.size(); ++k) {
      if (!boundary(k)) continue;
      if (width(rest.substr(0, k)) > room) break;
      fit = k;
      if (rest[k - 1] == '/') slash = k;
    }
    size_t cut = 2 * slash >= fit && slash > 0 ? slash : fit;
    if (cut == 0) {  // a room narrower than one character takes one all the same
      cut = 1;
      while (!boundary(cut)) ++cut;
    }
    if (cut >= rest.size()) break;
    pieces.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace korvhost
