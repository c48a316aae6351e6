// A row of small plain values (trivially copyable), such as a layer's
// top-level art in document order or the points of a path being read. Kept
// on the heap and grown with realloc while small, then in large pieces of
// huge pages (see blockarena.h), whose pages are moved rather than copied
// as it grows: a long row takes its values and its room to grow, where a
// vector would hold its old copy and its new one at once while it grows,
// and one in the document's memory would leave every smaller copy of itself
// behind; and filling it touches few fresh pages. An empty row takes
// nothing beyond itself.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/host/blockarena.h"

namespace korvhost {

template <class T>
class Row {
  static_assert(std::is_trivially_copyable<T>::value, "a row's values are moved as bytes");

 public:
  Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  ~Row() { freeRoom(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // How many values the row holds room for.
  size_t room() const { return room_; }
  const T& operator[](size_t i) const { return at_[i]; }
  T& operator[](size_t i) { return at_[i]; }
  const T& front() const { return at_[0]; }
  const T& back() const { return at_[size_ - 1]; }
  T& back() { return at_[size_ - 1]; }
  const T* begin() const { return at_; }
  const T* end() const { return at_ + size_; }
  T* begin() { return at_; }
  T* end() { return at_ + size_; }
  // Adds `value` at the end; throws std::bad_alloc when no memory can be had
  // (or the row holds UINT32_MAX values).
  void push_back(const T& value) {
    if (size_ == room_) grow();
    at_[size_++] = value;
  }
  // Adds the `count` values at `values` at the end; throws as push_back.
  void append(const T* values, size_t count) {
    if (count == 0) return;
    if (count > room_ - size_) {
      if (count > UINT32_MAX - size_) throw std::bad_alloc();
      reserve(std::min<size_t>(std::max<size_t>(size_ + count, 2 * size_t(room_)), UINT32_MAX));
    }
    std::memcpy(at_ + size_, values, count * sizeof(T));
    size_ += uint32_t(count);
  }
  // Room for `values` in all; throws std::bad_alloc when no memory can be
  // had (or it is more than UINT32_MAX).
  void reserve(size_t values) {
    if (values <= room_) return;
    if (values > UINT32_MAX) throw std::bad_alloc();
    const size_t bytes = values * sizeof(T), had = size_t(room_) * sizeof(T);
    void* grown;
    if (bytes < kLargePiece) {
      grown = std::realloc(at_, bytes);
    } else if (had >= kLargePiece) {
      grown = growLargePiece(at_, had, bytes);
    } else {
      grown = allocateLargePiece(bytes);
      if (grown && size_ > 0) std::memcpy(grown, at_, size_ * sizeof(T));
      if (grown) std::free(at_);
    }
    if (!grown) throw std::bad_alloc();
    at_ = static_cast<T*>(grown);
    room_ = uint32_t(values);
  }
  void pop_back() { --size_; }
  // Forgets every value.
  void clear() { size_ = 0; }
  // Forgets every value and gives back the room.
  void release() {
    freeRoom();
    at_ = nullptr;
    size_ = room_ = 0;
  }

 private:
  void grow() {
    if (room_ == UINT32_MAX) throw std::bad_alloc();
    reserve(room_ == 0 ? 4 : room_ > UINT32_MAX / 2 ? UINT32_MAX : 2 * room_);
  }
  void freeRoom() {
    if (size_t(room_) * sizeof(T) >= kLargePiece)
      freeLargePiece(at_, size_t(room_) * sizeof(T));
    else
      std::free(at_);
  }

  T* at_ = nullptr;
  uint32_t size_ = 0, room_ = 0;
};

}  // namespace korvhost
