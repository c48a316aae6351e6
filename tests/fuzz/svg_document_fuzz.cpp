// Fuzz target of the SVG document loader: any bytes are opened as a drawing,
// everything is selected and measured, and the document is closed again.
// `make fuzz` builds it for libFuzzer; where the compiler has no libFuzzer it
// is built with the bounded mutation loop of FuzzDriver.cpp over the same
// seeds, under the same sanitizers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  korvhost::openDocumentFromText(text, "fuzz.svg", &error);
  korvhost::selectAll();
  if (korvhost::Document* doc = korvhost::document())
    for (const auto& art : doc->arts) (void)korvhost::artBounds(*art);
  korvhost::closeDocument();
  return 0;
}
