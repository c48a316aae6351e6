// Memory for a drawing's many small pieces (elements, attribute values, art
// objects, path segments), handed out from large blocks and given back all
// at once, or back to a mark taken before (the reader's elements, freed as
// they are walked, reuse the same memory). The blocks are 2 MB aligned and advised as huge pages where the
// system offers them: on the machines this runs on, the first touch of each
// 4 KB page costs tens of microseconds, which for a drawing of a million
// segments weighs more than reading it. Sanitizer builds take every piece
// from malloc instead, so that the checks still see each one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace korvhost {

// Whether pieces come from malloc: in builds with AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPiecesFromMalloc = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPiecesFromMalloc = true;
#else
constexpr bool kPiecesFromMalloc = false;
#endif
#else
constexpr bool kPiecesFromMalloc = false;
#endif

class BlockArena {
 public:
  BlockArena() = default;
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;
  ~BlockArena() { release(); }

  // Where the arena stands: what rewind() goes back to.
  struct Mark {
    size_t block;
    char* free;
    size_t left;
    size_t own;
  };

  // `size` bytes aligned to `align` (a power of two, at most 16), living
  // until release(), a rewind to a mark taken before, or the arena's end;
  // null when no memory can be had. Most pieces are cut here, inline; the
  // rest (a new block, or every piece where they come from malloc) in
  // allocateElsewhere().
  void* allocate(size_t size, size_t align = 16) {
    const size_t skip = (size_t(0) - reinterpret_cast<uintptr_t>(free_)) & (align - 1);
    if (!free_ || size == 0 || skip + size > left_) return allocateElsewhere(size, align);
    char* at = free_ + skip;
    free_ = at + size;
    left_ -= skip + size;
    return at;
  }
  Mark mark() const { return Mark{current_, free_, left_, own_.size()}; }
  // Gives back what was handed out since `m` (taken since the last
  // release); its memory is handed out again, without fresh pages.
  void rewind(const Mark& m);
  // Gives every block back; what was handed out is gone.
  void release();

 private:
  void* allocateElsewhere(size_t size, size_t align);

  struct Block {
    char* at;
    size_t size;  // 0: a piece from malloc
  };
  // The blocks that pieces are cut from, in the order they are filled; those
  // after the current one are left from before a rewind, for reuse.
  std::vector<Block> blocks_;
  size_t current_ = 0;
  // Pieces with a block of their own (or from malloc), in the order handed out.
  std::vector<Block> own_;
  char* free_ = nullptr;  // null before the first block
  size_t left_ = 0;
  size_t nextBlock_ = 0;
};

// One large piece of memory of its own, zero-filled, of huge pages where the
// system offers them (or from malloc in sanitizer builds): for the blocks the
// plug-in asks the host for. Null when none can be had. freeLargePiece takes
// it back, with the size it was asked for.
// Large pieces start at a multiple of kLargePieceAlign (but those from
// malloc).
constexpr size_t kLargePiece = size_t(1) << 20;
constexpr size_t kLargePieceAlign = size_t(2) << 20;
void* allocateLargePiece(size_t size);
void freeLargePiece(void* piece, size_t size);
// A large piece of `newSize` bytes (more than `size`) that starts with the
// `size` bytes of `piece`, which is gone (or `piece` itself, when the pages
// it needs are there already); its pages are moved, not copied. Null when
// none can be had, `piece` then left as it was.
void* growLargePiece(void* piece, size_t size, size_t newSize);

// A standard allocator drawing from an arena; freeing is left to the arena.
// Without an arena it is the ordinary heap.
template <class T>
struct ArenaAllocator {
  typedef T value_type;
  typedef std::true_type propagate_on_container_move_assignment;
  typedef std::true_type propagate_on_container_swap;

  BlockArena* arena = nullptr;

  ArenaAllocator() = default;
  explicit ArenaAllocator(BlockArena* a) : arena(a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    if (!arena) return std::allocator<T>().allocate(n);
    void* at = arena->allocate(n * sizeof(T), alignof(T));
    if (!at) throw std::bad_alloc();
    return static_cast<T*>(at);
  }
  void deallocate(T* p, size_t n) {
    if (!arena) std::allocator<T>().deallocate(p, n);
  }
  // A copy of a container lives on the heap: it may outlive the arena.
  ArenaAllocator select_on_container_copy_construction() const { return ArenaAllocator(); }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
};

}  // namespace korvhost
