// Reads an SVG drawing into the host's document model.
//
// One SVG user unit is one point; absolute units convert at 72 points per
// inch. The root's width, height, viewBox and preserveAspectRatio set the
// page; without them the page reaches to the bottom and right of the
// artwork. y is flipped so that it points up, from the bottom of the page.
// Conventions of this host:
//   - a <g data-layer="Title"> directly under the root is a layer; art
//     outside such groups goes into "Layer 1";
//   - other <g> and <a> elements are groups; a <use> is a group showing
//     what it refers to (a <symbol> or nested <svg> as a viewport), moved by
//     its x and y; a nested <svg> is a group mapping its viewBox into its
//     viewport;
//   - a <switch> shows its first child whose requiredFeatures,
//     requiredExtensions and systemLanguage hold; these conditions hide any
//     element whose conditions fail;
//   - a <path> of several subpaths is a compound path of one path each;
//   - data-guide="true" on a shape (or a group) makes its paths guides;
//   - <text> is text-frame art, <image> placed art; neither is plotted;
//   - elements with display none are left out, and so are <defs> and
//     <symbol> except through a <use>;
//   - the drawing's <style> sheets apply wherever they stand, by element,
//     .class and #id selectors (svgsheet.h); what else they hold is named
//     in the warnings.
// Clip paths, masks, markers and viewport clipping are not applied; the
// elements concerned are named in the document's warnings, together with
// everything else not drawn as the drawing shows it (paths with numbers a
// point cannot hold, colours that cannot be read, <use> elements that refer
// to nothing, to themselves or too deep). Fill, stroke, stroke-width,
// display and visibility are read from attributes, style and style sheets
// as CSS reads them, with inheritance; stroke-width scales with the
// transform. gzip-compressed drawings (.svgz) are unpacked first.
#pragma once
#include <string>

#include "platform/host/document.h"

namespace korvhost {

// Fill `doc` (fresh, with its name set) from a file or from SVG text. On
// failure return false with a message that says what was wrong (the file
// cannot be a drawing, the text is no SVG, or it breaks the reader's limits
// on size, nesting and entities); `doc` may then hold part of the drawing and
// should be discarded.
bool loadSvgFile(const std::string& path, Document* doc, std::string* error);
bool loadSvgText(const std::string& text, Document* doc, std::string* error);

}  // namespace korvhost
