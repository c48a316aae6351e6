// SP Blocks: named memory blocks.
#include <cstdlib>

#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {
void* allocateBlock(size_t size, const char*) { return std::malloc(size ? size : 1); }
void freeBlock(void* block) { std::free(block); }
void* reallocateBlock(void* block, size_t size, const char*) { return std::realloc(block, size ? size : 1); }
}  // namespace

SPBlocksSuite gSPBlocks = {allocateBlock, freeBlock, reallocateBlock};

}  // namespace korvhost
