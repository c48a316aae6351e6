// AI Matching Art: arrays of the document's art by type and selection, in
// document order, handed out as host memory handles.
#include <vector>

#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

bool matches(const Art& art, const AIMatchingArtSpec& spec) {
  ASInt32 attrs = art.selected ? kArtSelected : 0;
  return art.type == spec.type && (attrs & spec.whichAttr) == (spec.attr & spec.whichAttr);
}

// Hands `found` out as a memory handle; nothing found gives a null handle.
ASErr handOut(const std::vector<Art*>& found, AIArtHandle*** out, long* count) {
  if (found.empty()) return kNoErr;
  AIMdMemoryHandle handle = newMemoryHandle(found.size() * sizeof(AIArtHandle));
  if (!handle) return kSPOutOfMemoryError;
  AIArtHandle* array = static_cast<AIArtHandle*>(*handle);
  for (size_t i = 0; i < found.size(); ++i) array[i] = artHandle(found[i]);
  *out = reinterpret_cast<AIArtHandle**>(handle);
  *count = (long)found.size();
  return kNoErr;
}

ASErr getMatchingArt(const AIMatchingArtSpec* specs, short numSpecs, AIArtHandle*** out, long* count) {
  if (!out || !count || (numSpecs > 0 && !specs)) return kBadParameterErr;
  *out = nullptr;
  *count = 0;
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  std::vector<Art*> found;
  for (auto& art : doc->arts)
    for (short i = 0; i < numSpecs; ++i)
      if (matches(*art, specs[i])) {
        found.push_back(art.get());
        break;
      }
  return handOut(found, out, count);
}

ASErr getSelectedArt(AIArtHandle*** out, long* count) {
  if (!out || !count) return kBadParameterErr;
  *out = nullptr;
  *count = 0;
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  std::vector<Art*> found;
  for (auto& art : doc->arts)
    if (art->selected) found.push_back(art.get());
  return handOut(found, out, count);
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
