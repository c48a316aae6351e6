// Host suite "AI Document Suite", version 1008: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/carbon/CarbonTypes.h"
#include "platform/sdk/SPTypes.h"

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 1008

// Returned while no document is open.
#define kNoDocumentErr KORV_FOURCC('D', 'O', 'C', '?')

struct AIDocumentSuite {
  ASErr (*RedrawDocument)(void);
  // The open document's file: its name (length-prefixed, at most 63
  // characters) in `name`; vRefNum and parID are 0. kNoDocumentErr
  // while no document is open.
  ASErr (*GetDocumentFileSpecification)(FSSpec* file);
  // A count the host moves on whenever the open document may have changed:
  // its art, their paint, the selection or its layers, or another document
  // opened. Two equal counts mean the same document, unchanged between.
  // kNoDocumentErr while no document is open.
  ASErr (*GetDocumentChangeCount)(ASInt32* count);
};
