// The request/answer record exchanged with the device-services bundle.
// (Placeholder until the device link defines it in full.)
#pragma once
#include <cstdint>

struct QVR_KorvelixStruct {
  int32_t QVR_serviceDone;
  int32_t QVR_serviceID;
  int32_t QVR_errorID;
};
