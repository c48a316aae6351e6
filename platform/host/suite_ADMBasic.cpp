// ADM Basic: indexed strings of the resource file, alerts, beeps, the screen
// and the yes/no question.
#include <cstring>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/resources.h"
#include "platform/host/suites_impl.h"
#include "platform/host/uilog.h"

namespace korvhost {
namespace {

struct BasicState {
  std::vector<ASInt32> answers;  // queued answers to questions
  ASInt32 unqueued = kADMYesAnswer;  // the answer when none is queued
};
BasicState& S() {
  static BasicState s;
  return s;
}

ASErr getIndexString(SPPluginRef, ASInt32 stringID, ASInt32 index, char* buffer, ASInt32 maxLen) {
  if (!buffer || maxLen <= 0) return kBadParameterErr;
  buffer[0] = 0;
  std::string s;
  if (!indexString(stringID, index, &s)) return kBadParameterErr;
  size_t n = s.size() < (size_t)(maxLen - 1) ? s.size() : (size_t)(maxLen - 1);
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return kNoErr;
}

void beep() { logEvent(UiEvent::Beep, ""); }
void messageAlert(const char* m) { logEvent(UiEvent::Alert, m ? m : ""); }
void errorAlert(const char* m) { logEvent(UiEvent::ErrorAlert, m ? m : ""); }
void getScreenDimensions(ASRect* r) {
  if (r) *r = ASRect{0, 0, kScreenWidth, kScreenHeight};
}
ASInt32 yesNoAlert(const char* m) {
  ASInt32 answer = S().unqueued;
  if (!S().answers.empty()) {
    answer = S().answers.front();
    S().answers.erase(S().answers.begin());
  }
  logEvent(UiEvent::Question, std::string(m ? m : "") + (answer == kADMYesAnswer ? " -> yes" : " -> no"));
  return answer;
}

}  // namespace

void queueQuestionAnswer(bool yes) { S().answers.push_back(yes ? kADMYesAnswer : kADMNoAnswer); }
void answerUnqueuedQuestions(bool yes) { S().unqueued = yes ? kADMYesAnswer : kADMNoAnswer; }
void questionAnswersReset() {
  S().answers.clear();
  S().unqueued = kADMYesAnswer;
}

ADMBasicSuite9 gADMBasic = {getIndexString, beep, messageAlert, errorAlert, getScreenDimensions, yesNoAlert};

}  // namespace korvhost
