// AI Document: redraw requests, the document's file name and its change count.
#include <cstring>

#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

ASErr redrawDocument() {
  if (!document()) return kNoDocumentErr;
  noteRedraw();
  return kNoErr;
}

ASErr getDocumentFileSpecification(FSSpec* file) {
  if (!file) return kBadParameterErr;
  std::memset(file, 0, sizeof *file);
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  // The name holds 63 bytes at most: cut before a character that would not
  // fit whole, never inside it.
  size_t n = std::min(doc->name.size(), sizeof file->name - 1);
  while (n > 0 && n < doc->name.size() && ((unsigned char)doc->name[n] & 0xC0) == 0x80) --n;
  file->name[0] = (unsigned char)n;
  std::memcpy(file->name + 1, doc->name.data(), n);
  return kNoErr;
}

ASErr getDocumentChangeCount(ASInt32* count) {
  if (!count) return kBadParameterErr;
  *count = 0;
  if (!document()) return kNoDocumentErr;
  *count = (ASInt32)documentChangeCount();
  return kNoErr;
}

}  // namespace

AIDocumentSuite gAIDocument = {redrawDocument, getDocumentFileSpecification, getDocumentChangeCount};

}  // namespace korvhost
