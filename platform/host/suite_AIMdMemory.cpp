// AI MdMemory: movable memory handles. The host keeps every live handle so
// that a handle it never gave out, or one disposed twice, is refused rather
// than freed.
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/host/blockarena.h"
#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

struct Block {
  void* data = nullptr;  // the handle is the address of this member
  size_t size = 0;
};

// Large blocks (an array of every path of a big drawing) are pieces of
// huge pages of their own.
void* newData(size_t size) {
  if (size < kLargePiece) return std::calloc(1, size ? size : 1);
  return allocateLargePiece(size);
}

void freeData(const Block& block) {
  if (block.size < kLargePiece)
    std::free(block.data);
  else
    freeLargePiece(block.data, block.size);
}

std::map<AIMdMemoryHandle, Block*>& liveBlocks() {
  static std::map<AIMdMemoryHandle, Block*> blocks;
  return blocks;
}

ASErr newHandle(size_t size, AIMdMemoryHandle* handle) {
  if (!handle) return kBadParameterErr;
  *handle = newMemoryHandle(size);
  return *handle ? kNoErr : kSPOutOfMemoryError;
}

ASErr disposeHandle(AIMdMemoryHandle handle) {
  if (!handle) return kNoErr;
  auto it = liveBlocks().find(handle);
  if (it == liveBlocks().end()) return kBadParameterErr;
  freeData(*it->second);
  delete it->second;
  liveBlocks().erase(it);
  return kNoErr;
}

ASErr getSize(AIMdMemoryHandle handle, size_t* size) {
  if (!size) return kBadParameterErr;
  auto it = liveBlocks().find(handle);
  if (it == liveBlocks().end()) return kBadParameterErr;
  *size = it->second->size;
  return kNoErr;
}

}  // namespace

AIMdMemoryHandle newMemoryHandle(size_t size) {
  Block* block = new Block;
  block->data = newData(size);
  if (!block->data) {
    delete block;
    return nullptr;
  }
  block->size = size;
  AIMdMemoryHandle handle = &block->data;
  liveBlocks()[handle] = block;
  return handle;
}

size_t liveMemoryHandles() { return liveBlocks().size(); }

AIMdMemorySuite gAIMdMemory = {newHandle, disposeHandle, getSize};

}  // namespace korvhost
