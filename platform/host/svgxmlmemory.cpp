// libxml2's memory: large blocks as large pieces, kept in a small table
// by address; the rest from the heap.
#include "platform/host/svgxmlmemory.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/host/blockarena.h"

namespace korvhost {
namespace {

// The large pieces handed out and not yet freed, with the size each was
// last asked for. libxml2 holds a few at a time (its input buffer, a long
// value being built); should more be asked for, the rest come from the heap.
// Plain data, so that it serves before any constructor of the program runs
// and after every destructor.
struct Piece {
  void* at;
  size_t size;
};
constexpr size_t kMostPieces = 64;
Piece pieces[kMostPieces];
size_t slotsUsed = 0;  // no piece at or after this slot
std::atomic<size_t> live{0};
std::mutex piecesLock;

// Whether `block` needs looking for in the table: a large piece starts at a
// multiple of kLargePieceAlign, where a heap block seldom does.
bool mayBeLarge(const void* block) {
  if (!block || live.load(std::memory_order_acquire) == 0) return false;
  return kPiecesFromMalloc || (reinterpret_cast<uintptr_t>(block) & (kLargePieceAlign - 1)) == 0;
}

// The slot that holds `block`, or kMostPieces. Under the lock.
size_t slotOf(const void* block) {
  for (size_t i = 0; i < slotsUsed; ++i)
    if (pieces[i].at == block) return i;
  return kMostPieces;
}

// A new large piece of `size` bytes, kept in the table; null when none can
// be had or the table is full.
void* takeLarge(size_t size) {
  void* piece = allocateLargePiece(size);
  if (!piece) return nullptr;
  {
    std::lock_guard<std::mutex> hold(piecesLock);
    for (size_t i = 0; i < kMostPieces; ++i) {
      if (pieces[i].at) continue;
      pieces[i] = Piece{piece, size};
      slotsUsed = std::max(slotsUsed, i + 1);
      live.fetch_add(1, std::memory_order_release);
      return piece;
    }
  }
  freeLargePiece(piece, size);
  return nullptr;
}

}  // namespace

void* xmlBlockMalloc(size_t size) {
  if (size >= kLargeXmlBlock)
    if (void* piece = takeLarge(size)) return piece;
  return std::malloc(size);
}

void* xmlBlockRealloc(void* block, size_t size) {
  if (!block) return xmlBlockMalloc(size);
  if (mayBeLarge(block)) {
    // Moved under the lock: once its pages have moved, the old address may
    // be handed out again, and must no longer be found in the table.
    std::lock_guard<std::mutex> hold(piecesLock);
    const size_t slot = slotOf(block);
    if (slot < kMostPieces) {
      if (size <= pieces[slot].size) return block;
      void* grown = growLargePiece(block, pieces[slot].size, size);
      if (grown) pieces[slot] = Piece{grown, size};
      return grown;
    }
  }
  if (size >= kLargeXmlBlock) {
    if (void* piece = takeLarge(size)) {
      std::memcpy(piece, block, std::min(malloc_usable_size(block), size));
      std::free(block);
      return piece;
    }
  }
  return std::realloc(block, size);
}

void xmlBlockFree(void* block) {
  if (mayBeLarge(block)) {
    std::unique_lock<std::mutex> hold(piecesLock);
    const size_t slot = slotOf(block);
    if (slot < kMostPieces) {
      const size_t size = pieces[slot].size;
      pieces[slot] = Piece{nullptr, 0};
      while (slotsUsed > 0 && !pieces[slotsUsed - 1].at) --slotsUsed;
      live.fetch_sub(1, std::memory_order_release);
      hold.unlock();
      freeLargePiece(block, size);
      return;
    }
  }
  std::free(block);
}

char* xmlBlockStrdup(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(xmlBlockMalloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

bool isLargeXmlBlock(const void* block) {
  if (!mayBeLarge(block)) return false;
  std::lock_guard<std::mutex> hold(piecesLock);
  return slotOf(block) < kMostPieces;
}

}  // namespace korvhost
