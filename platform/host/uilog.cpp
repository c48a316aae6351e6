// The log of what the plug-in showed.
#include "platform/host/uilog.h"

#include "platform/corefoundation/CFConsole.h"
#include "platform/host/macroman.h"

namespace korvhost {
namespace {
std::vector<UiEvent>& events() {
  static std::vector<UiEvent> e;
  return e;
}
}  // namespace

void logEvent(UiEvent::Kind kind, const std::string& text) { events().push_back({kind, text}); }
const std::vector<UiEvent>& uiEvents() { return events(); }
void clearUiEvents() { events().clear(); }

std::string describe(const UiEvent& e) {
  // One line each: the plug-in ends most of its texts with a line break.
  std::string text;
  bool broken = false;
  for (char c : macRomanToUtf8(e.text)) {
    if (c == '\n' || c == '\r') {
      broken = true;
      continue;
    }
    if (broken && !text.empty() && text.back() != ' ' && c != ' ') text += ' ';
    broken = false;
    text += c;
  }
  // What came from outside into the text (a path, a plotter's answer) must
  // not steer the terminal it is printed on.
  text = KorvPrintableText(text);
  switch (e.kind) {
    case UiEvent::Alert: return "alert: " + text;
    case UiEvent::ErrorAlert: return "error alert: " + text;
    case UiEvent::Beep: return "beep";
    case UiEvent::Dialog: return "dialog: " + text;
    case UiEvent::Question: return "question: " + text;
  }
  return text;
}

}  // namespace korvhost
