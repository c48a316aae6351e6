// The device-services bundle's request handling and its service dispatch
// table.
#include "foundation/KorvelixCS3Foundation.h"

#include <cstdio>
#include <cstring>

#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRPlotStream.h"
#include "foundation/QVRSerialHardClip.h"
#include "foundation/QVRSerialLine.h"
#include "foundation/QVRSerialPortList.h"
#include "foundation/QVRUSBDevice.h"
#include "foundation/QVRUSBHardClip.h"
#include "plugin/core/QVR_KorvelixLayout.h"

// Serves one request at a time: the caller's record is copied into the global Answer, its service
// number picks a row of the table, and the row's presets, console lines and routine are applied to
// that copy before it is returned. Routines take no arguments, so they find their input in Answer
// and leave their results there. Since every request overwrites the same Answer, one must be
// finished before the next begins.
QVR_ASSERT_KORVELIX_LAYOUT()

QVR_FoundationStruct gQVR_FoundationStruct;
QVR_KorvelixStruct gQVR_FoundationAnswer;

namespace {

// Has to differ from every code a row presets. 0 would not do, because service 14 really presets
// 0.
enum { kNoPreset = -1 };

// One service: what is preset in the record, the routine, the console
// lines. A routine fails when its result is not 0 or QVR_errorID is not
// 22007 after it.
struct QVR_ServiceRow {
  int service;
  int presetErrorID;       // kNoPreset: the caller's code stands
  bool clearHardClip;      // the four hard-clip values start at 0.0
  int (*routine)();        // null: no work
  const char* lineBefore;  // printed before the routine; null: none
  const char* lineAfter;   // printed after it; null: none
  const char* failedResult;  // printed with the result when it failed
  const char* failedCode;    // printed with QVR_errorID when it failed
};

// Services without a row are answered as unknown.
const QVR_ServiceRow kQVR_ServiceTable[] = {
    // service  preset error  hard clip  routine                 before / after / when failed (result, code)
    {1,         kQVR_Success, false,     nullptr,                nullptr, nullptr, nullptr, nullptr},
    {2,         kNoPreset,    false,     QVR_KorvelixService2,   nullptr, nullptr, nullptr, nullptr},
    {3,         kNoPreset,    false,     QVR_KorvelixService3,   nullptr, nullptr,
                "[main foundation] Service3 returns an error %d\n", "[main foundation] & QVR_error ID %d\n"},
    {4,         kNoPreset,    false,     nullptr,                " [S4] called by QVR Korvelix.  this is a ghost : it does nothing", nullptr, nullptr, nullptr},
    {5,         kQVR_Success, false,     QVR_KorvelixService5,   " [S5] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {6,         kQVR_Success, false,     QVR_KorvelixService6,   " [S6] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {7,         kQVR_Success, true,      QVR_KorvelixService7,   nullptr, nullptr, nullptr, nullptr},
    {8,         kNoPreset,    false,     QVR_KorvelixService8,   " [S8] called by QVR Korvelix", nullptr,
                "[main] QVR_KorvelixService8 returns an error %d\n", "[main] & QVR_error ID %d\n"},
    {9,         kNoPreset,    false,     QVR_KorvelixService9,   " [S9] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {10,        kNoPreset,    false,     QVR_KorvelixService10,  " [S10] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {11,        kNoPreset,    false,     QVR_KorvelixService11,  " [S11] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {12,        kNoPreset,    false,     nullptr,                nullptr, nullptr, nullptr, nullptr},
    {14,        0,            false,     QVR_KorvelixService14,  " [S14] called by QVR Korvelix", nullptr, nullptr, nullptr},
    {17,        kQVR_Success, false,     QVR_KorvelixService17,  " [S17] called by QVR Korvelix", nullptr,
                "[main] QVR_KorvelixService17 returns an error %d\n", "[main] & QVR_error ID %d\n"},
    {18,        kNoPreset,    false,     nullptr,                " [S18] called by QVR Korvelix",
                "[KORVELIX FOUNDATION] : QVR_KorvelixService18 does nothing at this stage of developements", nullptr, nullptr},
    {19,        kQVR_Success, false,     QVR_KorvelixService19,  " [S19] called by QVR Korvelix", nullptr, nullptr, nullptr},
};

// Gives a pointer into the static table, valid as long as the bundle is loaded, or null for a
// number without a row, such as 13, 15 or 16.
const QVR_ServiceRow* findService(int service) {
  for (const QVR_ServiceRow& row : kQVR_ServiceTable)
    if (row.service == service) return &row;
  return nullptr;
}

// Only logs: the routine's result is not stored, so the caller learns of a failure from
// QVR_errorID alone. Either sign is enough, so service 8 with result 0 and code 25004 prints both
// its lines, the first with 0. In a row without a preset, a code the routine leaves untouched is
// still the one the caller sent.
void reportFailure(const QVR_ServiceRow& row, int result) {
  const int code = gQVR_FoundationStruct.Answer.QVR_errorID;
  if (result == 0 && code == kQVR_Success) return;
  // The list that found no port says only that.
  if (row.service == 3 && code == kQVR_ErrNoSerialPort) {
    QVR_log("[main foundation] Service3 returns QVR_error ID %d\n", code);
    return;
  }
  if (row.failedResult) QVR_log(row.failedResult, result);
  if (row.failedCode) QVR_log(row.failedCode, code);
}

// The presets come before the routine so that it can replace them; set afterwards, they would wipe
// out its error code. Service 14 shows a preset that stands: QVR_errorID becomes 0, the routine
// records only 14 as done, and the answer carries 14 and 0. For service 1, which has no routine,
// the preset 22007 is all that changes.
void runService(const QVR_ServiceRow& row) {
  QVR_KorvelixStruct& answer = gQVR_FoundationStruct.Answer;
  if (row.presetErrorID != kNoPreset) answer.QVR_errorID = row.presetErrorID;
  if (row.clearHardClip)
    answer.QVR_HARDC_1 = answer.QVR_HARDC_2 = answer.QVR_HARDC_3 = answer.QVR_HARDC_4 = 0.0;
  if (row.lineBefore) QVR_logLine(row.lineBefore);
  if (row.routine) reportFailure(row, row.routine());
  if (row.lineAfter) QVR_logLine(row.lineAfter);
}

}  // namespace

void QVR_setCommandText(const char* text, size_t length) {
  QVR_KorvelixStruct& a = gQVR_FoundationStruct.Answer;
  // Clearing first means that no tail of a longer earlier text survives, and that a shorter one is
  // terminated by the zeros. For the same reason `text` must not point into this buffer.
  std::memset(a.QVR_commandText, 0, sizeof a.QVR_commandText);
  // Terminates a text that fills QVR_commandText: of 300 bytes the first 255 are kept and this
  // byte ends them.
  a.QVR_commandTextPad = 0;
  std::memcpy(a.QVR_commandText, text, length < sizeof a.QVR_commandText ? length : sizeof a.QVR_commandText);
}

// Stops at the first zero byte, so a text stored with a zero inside it counts only up to there: 2
// for the five bytes 'a', 'b', 0, 'c', 'd'.
size_t QVR_commandTextLength() {
  return strnlen(gQVR_FoundationStruct.Answer.QVR_commandText, kQVR_CommandTextSize);
}

int QVR_KorvelixService1() {
  gQVR_FoundationStruct.Answer.QVR_serviceDone = 1;
  gQVR_FoundationStruct.Answer.QVR_errorID = kQVR_ServiceOneAnswer;
  return 0;
}

int QVR_KorvelixService14() {
  gQVR_FoundationStruct.Answer.QVR_serviceDone = 14;
  return 0;
}

QVR_KorvelixStruct QVR_serveKorvelixRequest(const QVR_KorvelixStruct& record) {
  // Fields that no preset or routine touches go back as the caller sent them.
  std::memcpy(&gQVR_FoundationStruct.Answer, &record, sizeof record);
  if (const QVR_ServiceRow* row = findService(record.QVR_serviceID)) {
    runService(*row);
  } else {
    // Differs from a row that does nothing: service 12 has a row, so the caller's own
    // QVR_serviceDone and QVR_errorID come back, while service 13 has none and gets 0 in both.
    gQVR_FoundationStruct.Answer.QVR_serviceDone = 0;
    gQVR_FoundationStruct.Answer.QVR_errorID = 0;
  }
  std::fflush(stdout);
  std::memcpy(&gQVR_FoundationAnswer, &gQVR_FoundationStruct.Answer, sizeof gQVR_FoundationAnswer);
  return gQVR_FoundationAnswer;
}
