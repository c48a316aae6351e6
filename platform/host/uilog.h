// What the plug-in showed the user: alerts, beeps and the dialogs it ran,
// kept for tests and printed by the command line.
#pragma once
#include <string>
#include <vector>

namespace korvhost {

struct UiEvent {
  enum Kind { Alert, ErrorAlert, Beep, Dialog, Question } kind;
  std::string text;  // alert text, "<dialog name>: item=text | item=text", or a question and its answer
};

void logEvent(UiEvent::Kind kind, const std::string& text);
const std::vector<UiEvent>& uiEvents();
void clearUiEvents();
std::string describe(const UiEvent& e);

}  // namespace korvhost
