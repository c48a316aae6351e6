// AI Matching Art: arrays of the document's art by type and selection, in
// document order, handed out as host memory handles.
#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

bool matches(uint8_t type, bool selected, const AIMatchingArtSpec& spec) {
  ASInt32 attrs = selected ? kArtSelected : 0;
  return type == spec.type && (attrs & spec.whichAttr) == (spec.attr & spec.whichAttr);
}

// The document's art that `wanted` takes, in document order, handed out as a
// memory handle of exactly their number; nothing found gives a null handle.
// The art is walked twice, counting and then filling, so that no growing
// array is copied on the way.
template <class Wanted>
ASErr handOut(const Document& doc, Wanted wanted, AIArtHandle*** out, long* count) {
  size_t found = 0;
  for (const auto& art : doc.arts) found += wanted(*art) ? 1 : 0;
  if (found == 0) return kNoErr;
  AIMdMemoryHandle handle = newMemoryHandle(found * sizeof(AIArtHandle));
  if (!handle) return kSPOutOfMemoryError;
  AIArtHandle* array = static_cast<AIArtHandle*>(*handle);
  size_t i = 0;
  for (const auto& art : doc.arts)
    if (wanted(*art)) array[i++] = artHandle(art);
  *out = reinterpret_cast<AIArtHandle**>(handle);
  *count = (long)found;
  return kNoErr;
}

ASErr getMatchingArt(const AIMatchingArtSpec* specs, short numSpecs, AIArtHandle*** out, long* count) {
  if (!out || !count || (numSpecs > 0 && !specs)) return kBadParameterErr;
  *out = nullptr;
  *count = 0;
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  // What the specs take, by type and selection: a drawing holds many art
  // objects, each looked up once.
  bool taken[256][2] = {};
  for (int type = 0; type < 256; ++type)
    for (bool selected : {false, true})
      for (short i = 0; i < numSpecs && !taken[type][selected]; ++i)
        taken[type][selected] = matches((uint8_t)type, selected, specs[i]);
  return handOut(*doc, [&taken](const Art& art) { return taken[art.type][art.selected]; }, out, count);
}

ASErr getSelectedArt(AIArtHandle*** out, long* count) {
  if (!out || !count) return kBadParameterErr;
  *out = nullptr;
  *count = 0;
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  return handOut(*doc, [](const Art& art) { return art.selected; }, out, count);
}

ASBoolean isSomeArtSelected() {
  Document* doc = document();
  if (!doc) return 0;
  for (auto& art : doc->arts)
    if (art->selected) return 1;
  return 0;
}

}  // namespace

AIMatchingArtSuite gAIMatchingArt = {isSomeArtSelected, getMatchingArt, getSelectedArt};

}  // namespace korvhost
