// libxml2's memory. While the parser reads a long element (a path of a
// million segments is one start tag of many megabytes) it holds the whole
// element in its input buffer, which grows by doubling: a bigger block, a
// copy, the old one freed, each step into fresh pages. Blocks of at least
// kLargeXmlBlock bytes are therefore taken as large pieces of huge pages
// (blockarena.h), which cost one fault per 2 MB where the heap's cost one
// per 4 KB, and which grow by moving their pages; smaller blocks are the
// heap's, as they would be without this. Large pieces are told apart from
// the heap's blocks by their addresses, which are kept, so a block that
// libxml2 had from the heap before these functions were given to it is
// still freed and grown correctly. Sanitizer builds take large pieces from
// the heap as well (see allocateLargePiece), so the checks see every block.
#pragma once
#include <cstddef>

#include "platform/host/blockarena.h"

namespace korvhost {

// From 1 MB, as the host's own rows. From 256 KB, a job of a million
// segments took some 40 faults fewer (one long path 125), but a small
// drawing's buffer of a few hundred KB took a whole huge page: 1.7 MB more
// at the peak for 1,000 paths of 1,000 sides.
constexpr size_t kLargeXmlBlock = kLargePiece;

// What libxml2 is given (xmlMemSetup) before main() runs in every program
// that reads drawings; callable from any thread.
void* xmlBlockMalloc(size_t size);
void* xmlBlockRealloc(void* block, size_t size);
void xmlBlockFree(void* block);
char* xmlBlockStrdup(const char* text);

// Whether `block` is a large piece handed out above and not yet freed.
bool isLargeXmlBlock(const void* block);

}  // namespace korvhost
