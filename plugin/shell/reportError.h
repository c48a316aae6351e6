// The error dialog: tells the user about a host error code that a handler
// returned, with the message paired with that code in the error list.
#pragma once
#include "platform/sdk/SPMessages.h"
#include "plugin/core/QVRconstants.h"

enum { kErrorDialogID = 16004 };

struct ErrorStrings {
  char message[256];
  char code[256];
};

void report_error(void* message, ASErr code);
ASErr errorMessage(void* message, ErrorStrings* strings);
ASErr ErrorDialogInitProc(ADMDialogRef dialog);
void ErrorDialogOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// Code text conversions. `text` buffers hold 256 bytes.
void CStringToAIErr(char* text, ASErr* code);
ASErr PString2AIErr(const unsigned char* text);
void AIErrToCString(ASErr code, char* text);
void AIErr2PString(ASErr code, unsigned char* text);
