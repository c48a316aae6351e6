// The device-services bundle's entry and its service dispatch table.
#include "foundation/KorvelixCS3Foundation.h"

#include <cstdio>
#include <cstring>

#include "plugin/core/QVR_KorvelixLayout.h"

QVR_ASSERT_KORVELIX_LAYOUT()

QVR_FoundationStruct gQVR_FoundationStruct;
QVR_KorvelixStruct gQVR_FoundationAnswer;

namespace {

enum { kNoPreset = -1 };

// One service: what is preset in the record, the routine, the console lines.
struct QVR_ServiceRow {
  int service;
  int presetErrorID;       // kNoPreset: the caller's code stands
  bool clearHardClip;      // the four hard-clip values start at 0.0
  int (*routine)();        // null: no work
  const char* lineBefore;  // printed before the routine; null: none
  const char* lineAfter;   // printed after it; null: none
};

// Services without a row are answered as unknown.
const QVR_ServiceRow kQVR_ServiceTable[] = {
    // service  preset error  hard clip  routine                 before / after
    {1,         kQVR_Success, false,     nullptr,                nullptr, nullptr},
    {4,         kNoPreset,    false,     nullptr,                " [S4] called by QVR Korvelix.  this is a ghost : it does nothing", nullptr},
    {6,         kQVR_Success, false,     nullptr,                " [S6] called by QVR Korvelix, but this service is a ghost : it does nothing", nullptr},
    {12,        kNoPreset,    false,     nullptr,                nullptr, nullptr},
    {14,        0,            false,     QVR_KorvelixService14,  " [S14] called by QVR Korvelix", nullptr},
    {18,        kNoPreset,    false,     nullptr,                " [S18] called by QVR Korvelix",
                                                                 "[KORVELIX FOUNDATION] : QVR_KorvelixService18 does nothing at this stage of developements"},
};

const QVR_ServiceRow* findService(int service) {
  for (const QVR_ServiceRow& row : kQVR_ServiceTable)
    if (row.service == service) return &row;
  return nullptr;
}

void runService(const QVR_ServiceRow& row) {
  QVR_KorvelixStruct& answer = gQVR_FoundationStruct.Answer;
  if (row.presetErrorID != kNoPreset) answer.QVR_errorID = row.presetErrorID;
  if (row.clearHardClip)
    answer.QVR_HARDC_1 = answer.QVR_HARDC_2 = answer.QVR_HARDC_3 = answer.QVR_HARDC_4 = 0.0;
  if (row.lineBefore) std::puts(row.lineBefore);
  if (row.routine) row.routine();
  if (row.lineAfter) std::puts(row.lineAfter);
}

}  // namespace

int QVR_KorvelixService14() {
  gQVR_FoundationStruct.Answer.QVR_serviceDone = 14;
  return 0;
}

QVR_FOUNDATION_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record) {
  std::memcpy(&gQVR_FoundationStruct.Answer, &record, sizeof record);
  if (const QVR_ServiceRow* row = findService(record.QVR_serviceID)) {
    runService(*row);
  } else {
    gQVR_FoundationStruct.Answer.QVR_serviceDone = 0;
    gQVR_FoundationStruct.Answer.QVR_errorID = 0;
  }
  std::fflush(stdout);
  std::memcpy(&gQVR_FoundationAnswer, &gQVR_FoundationStruct.Answer, sizeof gQVR_FoundationAnswer);
  return gQVR_FoundationAnswer;
}
