// Basic types, error codes and geometry records of the host plug-in interface.
// Declared by us from what the plug-in uses; nothing here comes from a real SDK.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int32_t ASErr;
typedef ASErr SPErr;
typedef ASErr AIErr;
typedef int8_t ASInt8;
typedef uint8_t ASUInt8;
typedef int16_t ASInt16;
typedef uint16_t ASUInt16;
typedef int32_t ASInt32;
typedef uint32_t ASUInt32;
typedef unsigned char ASBoolean;
typedef float AIReal;
typedef float ASReal;
typedef unsigned char ASUnicodeByte;

// Four-character codes are big-endian 32-bit values: 'S!Fd' == KORV_FOURCC('S','!','F','d').
#define KORV_FOURCC(a, b, c, d) \
  ((ASInt32)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) | \
             ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))

enum : ASErr {
  kNoErr = 0,
  kSPNoError = 0,
  kSPOutOfMemoryError = -108,
  kSPSuiteNotFoundError = KORV_FOURCC('S', '!', 'F', 'd'),
  kSPBadParameterError = KORV_FOURCC('P', 'a', 'r', 'm'),
  kSPUnimplementedError = KORV_FOURCC('!', 'I', 'M', 'P'),
  kCanceledErr = KORV_FOURCC('S', 'T', 'O', 'P'),
  kBadParameterErr = KORV_FOURCC('P', 'A', 'R', 'M'),
};

// Host float geometry.
struct _t_ASRealRect {
  AIReal left, top, right, bottom;
};
struct _t_ASRealPoint {
  AIReal h, v;
};
typedef _t_ASRealRect ASRealRect;
typedef _t_ASRealRect AIRealRect;
typedef _t_ASRealPoint ASRealPoint;
typedef _t_ASRealPoint AIRealPoint;

// Dialog-manager integer geometry.
struct _t_ADMPoint {
  ASInt16 h, v;
};
struct _t_ADMRect {
  ASInt16 left, top, right, bottom;
};
typedef _t_ADMPoint ASPoint;
typedef _t_ADMRect ASRect;

// Opaque host references.
typedef struct _t_SPPlugin* SPPluginRef;
typedef struct _t_SPAccess* SPAccessRef;
typedef struct _t_AIArtOpaque* AIArtHandle;
typedef struct _t_AILayerOpaque* AILayerHandle;
typedef struct _t_AIMenuItemOpaque* AIMenuItemHandle;
typedef struct _t_AIMenuGroupOpaque* AIMenuGroup;
typedef struct _t_AINotifierOpaque* AINotifierHandle;
typedef struct _t_ADMDialog* ADMDialogRef;
typedef struct _t_ADMItem* ADMItemRef;
typedef struct _t_ADMList* ADMListRef;
typedef struct _t_ADMEntry* ADMEntryRef;
typedef struct _t_ADMNotifier* ADMNotifierRef;
typedef struct _t_ADMTracker* ADMTrackerRef;
typedef struct _t_ADMDrawer* ADMDrawerRef;
typedef struct _t_ADMIcon* ADMIconRef;
typedef void* ADMUserData;
typedef ASInt32 ADMTimerRef;
