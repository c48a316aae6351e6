// Reads an SVG drawing into the host's document model.
//
// One SVG user unit is one point; absolute units convert at 72 points per
// inch. The root's width, height and viewBox set the page; without them the
// page reaches to the bottom and right of the artwork. y is flipped so that
// it points up, from the bottom of the page. Conventions of this host:
//   - a <g data-layer="Title"> directly under the root is a layer; art
//     outside such groups goes into "Layer 1";
//   - other <g>, <a>, <switch> and nested <svg> elements are groups;
//   - a <path> of several subpaths is a compound path of one path each;
//   - data-guide="true" on a shape (or a group) makes its paths guides;
//   - <text> is text-frame art, <image> placed art; neither is plotted;
//   - elements with display none are left out; <use>, <defs>, clip paths,
//     masks and markers are not drawn.
// Fill and stroke are read from attributes and style, with inheritance;
// stroke-width scales with the transform.
#pragma once
#include <string>

#include "platform/host/document.h"

namespace korvhost {

// Fill `doc` (fresh, with its name set) from a file or from SVG text. On
// failure return false with a message that says what was wrong; `doc` may
// then hold part of the drawing and should be discarded.
bool loadSvgFile(const std::string& path, Document* doc, std::string* error);
bool loadSvgText(const std::string& text, Document* doc, std::string* error);

}  // namespace korvhost
