// Error dialog and the look-up of a code in the list of code/message pairs.
// A code entry that begins with '-' or a digit is a number; any other is a
// four-character code. The entry before the terminating empty entry is the
// message for codes that are not listed.
#include "plugin/shell/reportError.h"

#include <cmath>
#include <cstring>

#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"

// Looks up a host error code and shows its message in a modal dialog. report_error walks the
// plug-in's string list, turning each code entry into an ASErr to compare, then fills an
// ErrorStrings on its own stack. errorMessage passes that struct to the dialog as user data, and
// ErrorDialogInitProc copies it into the items, so the struct must stay alive until Modal returns.
void CStringToAIErr(char* text, ASErr* code) {
  *code = 0;
  if (!SUctopstr(text)) return;
  AIReal value = 0;
  if (sAIUser) sAIUser->StringToAIReal(reinterpret_cast<unsigned char*>(text), &value);
  SUptocstr(reinterpret_cast<unsigned char*>(text));
  // NaN would pass both range checks below, and casting it to an integer is undefined, so it
  // becomes 0 first.
  if (!std::isfinite(value)) value = 0;
  double t = std::trunc((double)value);
  // Clamping keeps the 16-bit cast from wrapping: 40000 gives 32767, and -3.7 has already been cut
  // to -3.
  if (t > 32767) t = 32767;
  if (t < -32768) t = -32768;
  *code = (ASErr)(int16_t)t;
}

// Packs the bytes big-endian, so "ABCD" gives 0x41424344. The length byte is ignored; four bytes
// must follow it.
ASErr PString2AIErr(const unsigned char* text) {
  return (ASErr)(((uint32_t)text[1] << 24) | ((uint32_t)text[2] << 16) | ((uint32_t)text[3] << 8) |
                 (uint32_t)text[4]);
}

void AIErrToCString(ASErr code, char* text) {
  // Zeroed so that the text comes out empty when the suite is absent.
  unsigned char p[256] = {0};
  if (sAIUser) sAIUser->AIRealToString((AIReal)code, 0, p);
  std::memcpy(text, p + 1, p[0]);
  text[p[0]] = 0;
}

void AIErr2PString(ASErr code, unsigned char* text) {
  text[0] = 4;
  text[1] = (unsigned char)((uint32_t)code >> 24);
  text[2] = (unsigned char)((uint32_t)code >> 16);
  text[3] = (unsigned char)((uint32_t)code >> 8);
  text[4] = (unsigned char)code;
}

namespace {

// The code an entry of the list stands for.
ASErr entryCode(char* entry) {
  if (entry[0] == '-' || (entry[0] >= '0' && entry[0] <= '9')) {
    ASErr code = 0;
    CStringToAIErr(entry, &code);
    return code;
  }
  // Shorter entries are padded with zero bytes, and characters past the fourth are ignored.
  unsigned char four[5] = {4, 0, 0, 0, 0};
  for (int i = 0; i < 4 && entry[i]; ++i) four[1 + i] = (unsigned char)entry[i];
  return PString2AIErr(four);
}

}  // namespace

void report_error(void* message, ASErr code) {
  if (code == kNoErr || code == kCanceledErr || !sADMBasic || !sADMDialog) return;
  SPPluginRef plugin = static_cast<SPMessageData*>(message)->self;

  ErrorStrings strings;
  std::memset(&strings, 0, sizeof strings);
  int index = 1;
  int messageIndex = 0;
  // Codes sit at odd indexes, each message one after its code; with two pairs the list ends at 5
  // and the fallback is 4.
  for (;; index += 2) {
    char entry[256] = {0};
    if (sADMBasic->GetIndexString(plugin, kQVR_ErrorStrings, index, entry, 255) != kNoErr || !entry[0]) {
      messageIndex = index - 1;  // the last message of the list
      break;
    }
    if (entryCode(entry) == code) {
      messageIndex = index + 1;
      break;
    }
  }
  if (sADMBasic->GetIndexString(plugin, kQVR_ErrorStrings, messageIndex, strings.message, 256) != kNoErr)
    return;

  // The upper half is 0 or -1 for values from -65536 to 65535, which are shown as numbers; others
  // are shown as four characters.
  if ((code >> 16) == 0 || (code >> 16) == -1) {
    AIErrToCString(code, strings.code);
  } else {
    unsigned char four[5];
    AIErr2PString(code, four);
    std::memcpy(strings.code, four + 1, 4);
    strings.code[4] = 0;
  }
  errorMessage(message, &strings);
}

ASErr errorMessage(void* message, ErrorStrings* strings) {
  if (!sADMDialog) return kNoErr;
  sADMDialog->Modal(static_cast<SPMessageData*>(message)->self, "Error Dialog", kErrorDialogID, 0,
                    ErrorDialogInitProc, strings, 0);
  return kNoErr;
}

ASErr ErrorDialogInitProc(ADMDialogRef dialog) {
  auto* strings = static_cast<ErrorStrings*>(sADMDialog->GetUserData(dialog));
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), ErrorDialogOKButtonProc);
  sADMItem->SetText(sADMDialog->GetItem(dialog, 2), strings->message);
  sADMItem->SetText(sADMDialog->GetItem(dialog, 3), strings->code);
  return kNoErr;
}

void ErrorDialogOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }
