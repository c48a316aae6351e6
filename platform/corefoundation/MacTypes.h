// Scalar types of the Mac system interfaces, as the plug-in, the device
// bundle and the stand-in layers spell them. Widths are fixed; the records
// built from them cross module boundaries by value.
#pragma once
#include <cstdint>

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef unsigned char Boolean;
typedef float Float32;
typedef double Float64;

typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;
typedef UInt16 UniChar;
typedef UInt32 UniCharCount;
typedef UInt32 TextEncoding;
typedef UInt32 ByteCount;
typedef char* Ptr;
typedef Ptr* Handle;

// Length-prefixed texts: byte 0 holds the length.
typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str31[32];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStringPtr;
typedef const unsigned char* ConstStr255Param;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

enum : OSErr {
  noErr = 0,
  userCanceledErr = -128,
};
