// ADM Basic: indexed strings of the resource file, alerts, beeps, the screen
// and the yes/no question.
#include <cstring>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/resources.h"
#include "platform/host/suites_impl.h"
#include "platform/host/uilog.h"
#include "platform/sdk/ADMDialog.h"
#include "platform/sdk/ADMItem.h"

namespace korvhost {
namespace {

enum : ASInt32 { kNoFixedAnswer = 0 };

struct BasicState {
  std::vector<ASInt32> answers;  // queued answers to questions
  // The answer when none is queued, given with no dialog; kNoFixedAnswer
  // asks with the question dialog.
  ASInt32 unqueued = kNoFixedAnswer;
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
void messageAlert(const char* m) {
  logEvent(UiEvent::Alert, m ? m : "");
  pictureAlert(m ? m : "");
}
void errorAlert(const char* m) {
  logEvent(UiEvent::ErrorAlert, m ? m : "");
  pictureAlert(m ? m : "");
}
void getScreenDimensions(ASRect* r) {
  if (r) *r = ASRect{0, 0, kScreenWidth, kScreenHeight};
}
// The question as a modal dialog of the host's: the question (item 3), Yes
// (item 1, the default) and No (item 2, the cancel item), so that whoever
// answers modal dialogs answers it.
enum { kQuestionYes = 1, kQuestionNo = 2, kQuestionText = 3 };
ASErr questionInit(ADMDialogRef d) {
  d->width = 360;
  d->height = 112;
  const ASRect text = {16, 14, 344, 66}, yes = {274, 78, 344, 100}, no = {194, 78, 264, 100};
  createItem(d, kQuestionText, kADMTextStaticType, &text, nullptr, nullptr)->text =
      *static_cast<const std::string*>(d->userData);
  createItem(d, kQuestionYes, kADMPushButtonType, &yes, nullptr, nullptr)->text = "Yes";
  createItem(d, kQuestionNo, kADMPushButtonType, &no, nullptr, nullptr)->text = "No";
  d->defaultItem = kQuestionYes;
  d->cancelItem = kQuestionNo;
  return kNoErr;
}

ASInt32 yesNoAlert(const char* m) {
  std::string question = m ? m : "";
  ASInt32 answer = kADMYesAnswer;
  if (!S().answers.empty()) {
    answer = S().answers.front();
    S().answers.erase(S().answers.begin());
  } else if (S().unqueued != kNoFixedAnswer) {
    answer = S().unqueued;
  } else {
    answer = runModal(kQuestionDialogName, 0, kADMModalDialogStyle, questionInit, &question) == kQuestionYes
                 ? kADMYesAnswer
                 : kADMNoAnswer;
  }
  logEvent(UiEvent::Question, question + (answer == kADMYesAnswer ? kAnsweredYes : kAnsweredNo));
  return answer;
}

}  // namespace

void queueQuestionAnswer(bool yes) { S().answers.push_back(yes ? kADMYesAnswer : kADMNoAnswer); }
void answerUnqueuedQuestions(bool yes) { S().unqueued = yes ? kADMYesAnswer : kADMNoAnswer; }
void questionAnswersReset() {
  S().answers.clear();
  S().unqueued = kNoFixedAnswer;
}

ADMBasicSuite9 gADMBasic = {getIndexString, beep, messageAlert, errorAlert, getScreenDimensions, yesNoAlert};

}  // namespace korvhost
