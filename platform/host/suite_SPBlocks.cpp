// SP Blocks: named memory blocks. Large blocks (a node for every path of a
// big drawing) are pieces of huge pages of their own, whose first touch
// costs far less than that of fresh small pages; the rest come from malloc.
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/host/blockarena.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// The large blocks handed out, and their sizes.
std::unordered_map<void*, size_t>& largeBlocks() {
  static std::unordered_map<void*, size_t> blocks;
  return blocks;
}

void* allocateBlock(size_t size, const char*) {
  if (size < kLargePiece) return std::malloc(size ? size : 1);
  void* block = allocateLargePiece(size);
  if (block) largeBlocks()[block] = size;
  return block;
}

void freeBlock(void* block) {
  auto it = largeBlocks().find(block);
  if (it == largeBlocks().end()) {
    std::free(block);
    return;
  }
  freeLargePiece(block, it->second);
  largeBlocks().erase(it);
}

void* reallocateBlock(void* block, size_t size, const char* name) {
  auto it = block ? largeBlocks().find(block) : largeBlocks().end();
  if (it == largeBlocks().end() && size < kLargePiece) return std::realloc(block, size ? size : 1);
  void* grown = allocateBlock(size, name);
  if (!grown) return nullptr;
  if (block) {
    const size_t had = it != largeBlocks().end() ? it->second : malloc_usable_size(block);
    std::memcpy(grown, block, had < size ? had : size);
    freeBlock(block);
  }
  return grown;
}

}  // namespace

SPBlocksSuite gSPBlocks = {allocateBlock, freeBlock, reallocateBlock};

}  // namespace korvhost
