// Block arenas: large blocks from mmap, 2 MB aligned and advised as huge
// pages; pieces handed out by moving a pointer, which a rewind moves back.
#include "platform/host/blockarena.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace korvhost {
namespace {

constexpr size_t kHugePage = kLargePieceAlign;
constexpr size_t kLargestBlock = size_t(64) << 20;

size_t roundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// A block of `size` bytes (a multiple of kHugePage) at a 2 MB boundary.
char* takeBlock(size_t size) {
  const size_t padded = size + kHugePage;
  void* raw = ::mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = roundUp(start, kHugePage);
  if (aligned > start) ::munmap(raw, aligned - start);
  const size_t tail = start + padded - (aligned + size);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  char* block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
  ::madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block still serves
#endif
  return block;
}

}  // namespace

void* BlockArena::allocateElsewhere(size_t size, size_t align) {
  if (size == 0) size = 1;
  if (size > (size_t(1) << 40)) return nullptr;
  if (kPiecesFromMalloc) {
    void* piece = std::malloc(size);
    if (piece) own_.push_back(Block{static_cast<char*>(piece), 0});
    return piece;
  }
  const size_t skip = roundUp(reinterpret_cast<uintptr_t>(free_), align) - reinterpret_cast<uintptr_t>(free_);
  if (free_ && skip + size <= left_) {
    char* at = free_ + skip;
    free_ = at + size;
    left_ -= skip + size;
    return at;
  }
  // A new block, each twice the last up to kLargestBlock; a piece larger
  // than a quarter of it gets a block of its own.
  if (nextBlock_ == 0) nextBlock_ = kHugePage;
  if (size > nextBlock_ / 4) {
    const size_t own = roundUp(size, kHugePage);
    char* block = takeBlock(own);
    if (!block) return nullptr;
    own_.push_back(Block{block, own});
    return block;
  }
  // The next block left from before a rewind when the piece fits in it.
  const size_t next = free_ ? current_ + 1 : 0;
  if (next >= blocks_.size() || blocks_[next].size < size) {
    char* block = takeBlock(nextBlock_);
    if (!block) return nullptr;
    blocks_.insert(blocks_.begin() + (long)next, Block{block, nextBlock_});
    if (nextBlock_ < kLargestBlock) nextBlock_ *= 2;
  }
  current_ = next;
  free_ = blocks_[next].at + size;
  left_ = blocks_[next].size - size;
  return blocks_[next].at;
}

void BlockArena::rewind(const Mark& m) {
  while (own_.size() > m.own) {
    const Block& b = own_.back();
    if (b.size == 0)
      std::free(b.at);
    else
      ::munmap(b.at, b.size);
    own_.pop_back();
  }
  current_ = m.block;
  free_ = m.free;
  left_ = m.left;
}

void* allocateLargePiece(size_t size) {
  if (size == 0 || size > (size_t(1) << 40)) return nullptr;
  if (kPiecesFromMalloc) return std::calloc(1, size);
  return takeBlock(roundUp(size, kHugePage));
}

void freeLargePiece(void* piece, size_t size) {
  if (!piece) return;
  if (kPiecesFromMalloc)
    std::free(piece);
  else
    ::munmap(piece, roundUp(size, kHugePage));
}

void* growLargePiece(void* piece, size_t size, size_t newSize) {
  if (newSize > (size_t(1) << 40)) return nullptr;
  if (kPiecesFromMalloc) {
    void* grown = std::calloc(1, newSize);
    if (!grown) return nullptr;
    std::memcpy(grown, piece, size);
    std::free(piece);
    return grown;
  }
  const size_t had = roundUp(size, kHugePage), room = roundUp(newSize, kHugePage);
  if (room == had) return piece;  // the pages it needs are there
  char* grown = takeBlock(room);
  if (!grown) return nullptr;
  // The pages move onto the front of the new block, staying huge pages
  // where they were: both start at a 2 MB boundary.
  if (::mremap(piece, had, had, MREMAP_MAYMOVE | MREMAP_FIXED, grown) == MAP_FAILED) {
    std::memcpy(grown, piece, size);
    ::munmap(piece, had);
  }
  return grown;
}

void BlockArena::release() {
  rewind(Mark{0, nullptr, 0, 0});
  for (const Block& b : blocks_) ::munmap(b.at, b.size);
  blocks_.clear();
  nextBlock_ = 0;
}

}  // namespace korvhost
