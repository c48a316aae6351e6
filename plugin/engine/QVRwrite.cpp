// The output sink. Every command text of a plot run passes through
// QVRWriteCstring. On the file routes the texts are gathered in one buffer
// per open plot file and reach the file one buffer at a time (the file layer
// below does no buffering of its own); the bytes are exactly the
// concatenation of the texts, in order. On the direct route each text is one
// request to the device-services bundle.
#include "plugin/engine/QVRwrite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFConsole.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRfileErrors.h"
#include "plugin/core/QVRmacRoman.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"

namespace {

// Bytes gathered before one system write.
constexpr ASInt32 kBufferSize = 16384;
// Writes in a row that may move no byte before the file counts as failed.
constexpr int kMaxStalledWrites = 3;

// The plot file the buffer belongs to. A file whose write failed keeps its
// error: nothing more is written to it and every later call reports it.
struct PlotFileBuffer {
  ASInt16 refNum;
  ASInt32 failure;
  ASInt32 used;
  std::string name;  // the file's, UTF-8, for the message
  char bytes[kBufferSize];
};
PlotFileBuffer gBuffer;

// The name of the plot file opened last, as QVRnamePlotFile gave it.
struct OpenedFile {
  ASInt16 refNum;
  std::string name;
};
OpenedFile gOpened;

// The bytes counted while texts are counted rather than written.
struct TextCount {
  bool on;
  double bytes;
};
TextCount gCount;

// Tells the user which plot file could not be written and stops the run.
void reportWriteFailure(SPPluginRef /*plugin*/, ASInt32 error) {
  QVR_RUN.CANCELED = 1;
  // The file's name is the system's (UTF-8, made from the drawing's name);
  // the message is Mac Roman.
  const std::string message = std::string("QVR Korvelix can't write the plot file \"") +
                              (!gBuffer.name.empty() ? QVR_macRomanOf(gBuffer.name) : "?") +
                              "\" (" + QVR_fileErrorText((OSErr)error) + ") and must thus stop this plot !\n";
  KorvConsolePrintf("[QVRWriteCstring] %s", message.c_str());
  if (sADMBasic && sADMBasic->ErrorAlert) sADMBasic->ErrorAlert(message.c_str());
}

// Writes `count` bytes at the end of the bound file, going on after short
// writes (a write may move fewer bytes than asked and still succeed).
ASInt32 writeAll(SPPluginRef plugin, const char* data, ASInt32 count) {
  int stalled = 0;
  while (count > 0) {
    ByteCount moved = 0;
    ASInt32 err = FSWriteFork(gBuffer.refNum, fsFromLEOF, 0, (ByteCount)count, data, &moved);
    ASInt32 done = moved <= (ByteCount)count ? (ASInt32)moved : 0;
    data += done;
    count -= done;
    if (err == noErr && count > 0 && done == 0 && ++stalled >= kMaxStalledWrites) err = ioErr;
    if (done > 0) stalled = 0;
    if (err != noErr) {
      gBuffer.failure = err;
      gBuffer.used = 0;
      reportWriteFailure(plugin, err);
      return err;
    }
  }
  return noErr;
}

ASInt32 flushBuffer(SPPluginRef plugin) {
  if (gBuffer.failure != noErr) return gBuffer.failure;
  ASInt32 used = gBuffer.used;
  gBuffer.used = 0;
  return used > 0 ? writeAll(plugin, gBuffer.bytes, used) : noErr;
}

// Makes the buffer belong to the plot file refNum (named by fileSpec).
ASInt32 bindPlotFile(SPPluginRef plugin, ASInt16 refNum, const FSSpec& fileSpec) {
  if (gBuffer.refNum == refNum) return noErr;
  ASInt32 err = gBuffer.refNum != 0 ? flushBuffer(plugin) : noErr;
  gBuffer.refNum = refNum;
  gBuffer.failure = noErr;
  gBuffer.used = 0;
  // A spec holds 63 bytes of the name at most: the end of a long one, which
  // tells the panel and copy, is known from the file's opening.
  if (gOpened.refNum == refNum && !gOpened.name.empty())
    gBuffer.name = gOpened.name;
  else
    gBuffer.name.assign(reinterpret_cast<const char*>(fileSpec.name + 1), std::min<size_t>(fileSpec.name[0], 63));
  return err;
}

ASInt32 appendToPlotFile(SPPluginRef plugin, const FSSpec& fileSpec, const char* text,
                         ASInt32 n) {
  // Commands written outside a panel (a hard-clip query or a tool-head move
  // from the palette) have no plot file to go to: they are dropped.
  ASInt16 refNum = QVR_RUN.QVR_G_plotFileRef;
  if (refNum == 0) return noErr;
  ASInt32 err = bindPlotFile(plugin, refNum, fileSpec);
  if (err != noErr) return err;
  if (gBuffer.failure != noErr) return gBuffer.failure;
  if (gBuffer.used + n > kBufferSize) {
    err = flushBuffer(plugin);
    if (err != noErr) return err;
  }
  if (n > kBufferSize) return writeAll(plugin, text, n);
  std::memcpy(gBuffer.bytes + gBuffer.used, text, (size_t)n);
  gBuffer.used += n;
  return noErr;
}

// Clears the record's command text and its pad, one block of 256 bytes. On
// the file routes nothing writes there between two texts, so it is mostly
// clear already: reading it is far cheaper than clearing it again each time.
static_assert(offsetof(QVR_KorvelixStruct, QVR_commandTextPad) ==
                  offsetof(QVR_KorvelixStruct, QVR_commandText) + sizeof(QVR_KorvelixStruct::QVR_commandText),
              "the pad follows the text");
constexpr size_t kTextBlock = sizeof(QVR_KorvelixStruct::QVR_commandText) + 1;
static_assert(kTextBlock == 256, "text and pad are 256 bytes");

bool blockIsClear(const char* at) {
#if defined(__SSE2__)
  const __m128i* p = reinterpret_cast<const __m128i*>(at);
  __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1), c = _mm_loadu_si128(p + 2),
          d = _mm_loadu_si128(p + 3);
  for (size_t i = 4; i < kTextBlock / 16; i += 4) {
    a = _mm_or_si128(a, _mm_loadu_si128(p + i));
    b = _mm_or_si128(b, _mm_loadu_si128(p + i + 1));
    c = _mm_or_si128(c, _mm_loadu_si128(p + i + 2));
    d = _mm_or_si128(d, _mm_loadu_si128(p + i + 3));
  }
  const __m128i all = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_setzero_si128())) == 0xFFFF;
#else
  uint64_t any[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < kTextBlock; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, at + i + 8 * k, sizeof word);
      any[k] |= word;
    }
  return (any[0] | any[1] | any[2] | any[3]) == 0;
#endif
}

void clearCommandText(QVR_KorvelixStruct& record) {
  char* block = reinterpret_cast<char*>(&record) + offsetof(QVR_KorvelixStruct, QVR_commandText);
  if (!blockIsClear(block)) std::memset(block, 0, kTextBlock);
}

// One request per piece of at most 255 characters.
void pushToDevice(SPPluginRef plugin, const char* text, ASInt32 n) {
  QVR_KorvelixStruct& answer = g->QVR_Answer;
  const ASInt32 room = (ASInt32)sizeof answer.QVR_commandText;
  do {
    ASInt32 piece = n < room ? n : room;
    std::memset(answer.QVR_commandText, 0, sizeof answer.QVR_commandText);
    answer.QVR_commandTextPad = 0;
    std::memcpy(answer.QVR_commandText, text, (size_t)piece);
    answer.QVR_commandLength = piece;
    text += piece;
    n -= piece;
    ASInt32 method = QVR_SER.SER_OSX_OUTPUT_METHOD;
    // No link: the text stays in the record.
    if (method == kQVR_OutputCentronics || method == kQVR_OutputFile) return;
    answer.QVR_serviceID = method == kQVR_OutputUSB ? kQVR_ServiceUSBWrite : kQVR_ServiceSerialWrite;
    QVR_pushKorvelix(plugin);
  } while (n > 0 && !QVR_RUN.CANCELED);
}

}  // namespace

ASInt32 QVRWriteCstring(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text) {
  if (QVR_RUN.CANCELED) return noErr;
  return QVRWriteText(plugin, file, fileSpec, text, text ? SUstrlen(text) : 0);
}

ASInt32 QVRWriteText(SPPluginRef plugin, FILE* /*file*/, FSSpec fileSpec, const char* text, ASInt32 n) {
  return QVRwritePlotText(plugin, fileSpec, text, n);
}

ASInt32 QVRwritePlotText(SPPluginRef plugin, const FSSpec& fileSpec, const char* text, ASInt32 n) {
  if (QVR_RUN.CANCELED) return noErr;
  if (gCount.on) {
    if (text && n > 0) gCount.bytes += n;
    return noErr;
  }
  clearCommandText(g->QVR_Answer);
  if (!text || n <= 0) return noErr;
  if (g->QVR_G_fileOutput || g->QVR_G_tempFileOutput)
    return appendToPlotFile(plugin, fileSpec, text, n);
  pushToDevice(plugin, text, n);
  return noErr;
}

char* QVRplotTextRoom(ASInt32 most) {
  if (QVR_RUN.CANCELED || gCount.on || !(g->QVR_G_fileOutput || g->QVR_G_tempFileOutput)) return nullptr;
  // A file not bound yet, one that failed or a buffer to be written out
  // first take the long way.
  const ASInt16 refNum = QVR_RUN.QVR_G_plotFileRef;
  if (refNum == 0 || refNum != gBuffer.refNum || gBuffer.failure != noErr || gBuffer.used + most > kBufferSize)
    return nullptr;
  clearCommandText(g->QVR_Answer);
  return gBuffer.bytes + gBuffer.used;
}

void QVRkeepPlotText(ASInt32 n) { gBuffer.used += n > 0 ? n : 0; }

void QVRnamePlotFile(ASInt16 refNum, const std::string& name) { gOpened = OpenedFile{refNum, name}; }

ASInt32 QVRdescribeFSWriteError(SPPluginRef /*plugin*/, ASInt32 error) { return error; }

ASInt32 QVRflushPlotFile(SPPluginRef plugin) {
  if (gBuffer.refNum == 0) return noErr;
  ASInt32 err = flushBuffer(plugin);
  gBuffer.refNum = 0;
  gBuffer.failure = noErr;
  return err;
}

void QVRbeginCountingPlotText(void) { gCount = TextCount{true, 0}; }

double QVRendCountingPlotText(void) {
  const double bytes = gCount.bytes;
  gCount = TextCount{};
  return bytes;
}
