// Host suite "AI Layer Suite", versions 1011 and 1009: the calls the plug-in
// makes. Both versions answer from the open document.
#pragma once
#include <cstddef>
#include "platform/sdk/AIDocument.h"
#include "platform/sdk/SPTypes.h"

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 1011

struct AILayerSuite {
  ASErr (*CountLayers)(long* count);
  // The layer new art goes into; null with kNoDocumentErr (AIDocument.h) when none.
  ASErr (*GetCurrentLayer)(AILayerHandle* layer);
  ASErr (*SetCurrentLayer)(AILayerHandle layer);
  // Layers in the order the drawing lists them; past the last gives null.
  ASErr (*GetFirstLayer)(AILayerHandle* first);
  ASErr (*GetNextLayer)(AILayerHandle prev, AILayerHandle* next);
  // The title as a zero-terminated text, cut to `size` bytes terminator included.
  ASErr (*GetLayerTitle)(AILayerHandle layer, char* title, ASInt32 size);
};

#define kAILayerSuite9 "AI Layer Suite"
#define kAILayerSuite9Version 1009

struct AILayerSuite9 {
  ASErr (*CountLayers)(long* count);
  ASErr (*GetCurrentLayer)(AILayerHandle* layer);
  ASErr (*SetCurrentLayer)(AILayerHandle layer);
  ASErr (*GetFirstLayer)(AILayerHandle* first);
  ASErr (*GetNextLayer)(AILayerHandle prev, AILayerHandle* next);
  ASErr (*GetLayerTitle)(AILayerHandle layer, char* title, ASInt32 size);
};
