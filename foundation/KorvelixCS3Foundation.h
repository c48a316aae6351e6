// The device-services bundle: its entry, its module state and the services
// it answers without device work.
#pragma once
#include "plugin/core/QVR_KorvelixStruct.h"

#define QVR_FOUNDATION_EXPORT extern "C" __attribute__((visibility("default")))

// The bundle's working state: the record being served, then the private
// state of the services that keep some between requests.
struct QVR_FoundationStruct {
  int32_t QVR_unusedWords[2];
  QVR_KorvelixStruct Answer;
};

// Module state; zero when the bundle is loaded, kept while it stays loaded.
extern QVR_FoundationStruct gQVR_FoundationStruct;
extern QVR_KorvelixStruct gQVR_FoundationAnswer;

// The entry: serves the one service named by QVR_serviceID on a copy of
// `record` and returns the answer whole. Never fails: a service without a
// row answers with QVR_serviceDone and QVR_errorID both 0.
QVR_FOUNDATION_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record);

// Records 14 as the service run; nothing else. Returns 0.
int QVR_KorvelixService14();
