// Work arrays in the host's blocks: a standard allocator drawing from SP
// Blocks, for the plug-in's arrays that grow with the selection (an entry
// for every path of a big drawing). The host serves large blocks from
// memory whose first touch costs less than the C++ heap's fresh pages.
#pragma once
#include <cstddef>
#include <new>
#include <vector>

#include "plugin/core/QVRsuites.h"

template <class T>
struct QVRBlockAllocator {
  typedef T value_type;

  QVRBlockAllocator() = default;
  template <class U>
  QVRBlockAllocator(const QVRBlockAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    void* block = sSPBlocks->AllocateBlock(n * sizeof(T), "QVRwork");
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { sSPBlocks->FreeBlock(block); }
  template <class U>
  bool operator==(const QVRBlockAllocator<U>&) const {
    return true;
  }
};

template <class T>
using QVRBlockVector = std::vector<T, QVRBlockAllocator<T>>;
