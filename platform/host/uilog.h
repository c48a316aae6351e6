// What the plug-in showed the user: alerts, beeps and the dialogs it ran,
// kept for tests and printed by the command line.
#pragma once
#include <string>
#include <vector>

namespace korvhost {

struct UiEvent {
  enum Kind { Alert, ErrorAlert, Beep, Dialog, Question } kind;
  // The plug-in's bytes (Mac OS Roman): alert text, "<dialog name>: item=text
  // | item=text", or a question and its answer.
  std::string text;
};

// How a question's text ends: the answer it was given.
inline constexpr char kAnsweredYes[] = " -> yes";
inline constexpr char kAnsweredNo[] = " -> no";

void logEvent(UiEvent::Kind kind, const std::string& text);
const std::vector<UiEvent>& uiEvents();
void clearUiEvents();
// The event as one line for the user, in UTF-8: line breaks in the text
// become blanks, and none ends it; other controls are written as \xHH
// (KorvPrintableText).
std::string describe(const UiEvent& e);

}  // namespace korvhost
