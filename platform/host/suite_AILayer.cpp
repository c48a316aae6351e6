// AI Layer, in the two versions the plug-in acquires: the layers of the
// open document and its current layer.
#include <cstring>

#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Lets a plug-in count, walk, name and select the layers of the open document. A walk starts with
// getFirstLayer and passes each handle back to getNextLayer until that gives null. Both suite
// versions share the same functions, so a change to one of these changes both.
ASErr countLayers(long* count) {
  if (!count) return kBadParameterErr;
  // Having no document is not an error here: the count is simply zero.
  Document* doc = document();
  *count = doc ? (long)doc->layers.size() : 0;
  return kNoErr;
}

ASErr getCurrentLayer(AILayerHandle* layer) {
  if (!layer) return kBadParameterErr;
  Document* doc = document();
  *layer = doc ? layerHandle(doc->currentLayer) : nullptr;
  return *layer ? kNoErr : kNoDocumentErr;
}

ASErr setCurrentLayer(AILayerHandle handle) {
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  Layer* layer = layerFromHandle(handle);
  if (!layer) return kBadParameterErr;
  // Only a real switch counts as a change to the document; choosing the current layer again does
  // not.
  if (layer != doc->currentLayer) noteDocumentChanged();
  doc->currentLayer = layer;
  return kNoErr;
}

ASErr getFirstLayer(AILayerHandle* first) {
  if (!first) return kBadParameterErr;
  Document* doc = document();
  *first = doc && !doc->layers.empty() ? layerHandle(doc->layers.front().get()) : nullptr;
  // A document without layers gives a null handle and still no error.
  return doc ? kNoErr : kNoDocumentErr;
}

ASErr getNextLayer(AILayerHandle prev, AILayerHandle* next) {
  if (!next) return kBadParameterErr;
  *next = nullptr;
  Document* doc = document();
  if (!doc) return kNoDocumentErr;
  for (size_t i = 0; i < doc->layers.size(); ++i)
    if (layerHandle(doc->layers[i].get()) == prev) {
      // After the last layer the result stays null with kNoErr, which ends the walk; a handle not
      // found among the layers is an error instead.
      if (i + 1 < doc->layers.size()) *next = layerHandle(doc->layers[i + 1].get());
      return kNoErr;
    }
  return kBadParameterErr;
}

ASErr getLayerTitle(AILayerHandle handle, char* title, ASInt32 size) {
  if (!title || size <= 0) return kBadParameterErr;
  title[0] = 0;
  Layer* layer = layerFromHandle(handle);
  if (!layer) return kBadParameterErr;
  // One byte is kept for the terminator: a size of 8 takes at most seven bytes of the title.
  size_t n = std::min(layer->title.size(), (size_t)size - 1);
  std::memcpy(title, layer->title.data(), n);
  title[n] = 0;
  return kNoErr;
}

}  // namespace

AILayerSuite gAILayer = {countLayers, getCurrentLayer, setCurrentLayer, getFirstLayer, getNextLayer, getLayerTitle};
AILayerSuite9 gAILayer9 = {countLayers, getCurrentLayer, setCurrentLayer, getFirstLayer, getNextLayer, getLayerTitle};

}  // namespace korvhost
