// A row of small plain values (trivially copyable), such as a layer's
// top-level art in document order or the points of a path being read. Kept
// on the heap and grown with realloc, which moves a large row's pages rather
// than copying them: a long row takes its values and its room to grow, where
// a vector would hold its old copy and its new one at once while it grows,
// and one in the document's memory would leave every smaller copy of itself
// behind. An empty row takes nothing beyond itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace korvhost {

template <class T>
class Row {
  static_assert(std::is_trivially_copyable<T>::value, "a row's values are moved as bytes");

 public:
  Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  ~Row() { std::free(at_); }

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
  void pop_back() { --size_; }
  // Forgets every value.
  void clear() { size_ = 0; }
  // Forgets every value and gives back the room.
  void release() {
    std::free(at_);
    at_ = nullptr;
    size_ = room_ = 0;
  }

 private:
  void grow() {
    if (room_ == UINT32_MAX) throw std::bad_alloc();
    const uint32_t room = room_ == 0 ? 4 : room_ > UINT32_MAX / 2 ? UINT32_MAX : 2 * room_;
    void* grown = std::realloc(at_, room * sizeof(T));
    if (!grown) throw std::bad_alloc();
    at_ = static_cast<T*>(grown);
    room_ = room;
  }

  T* at_ = nullptr;
  uint32_t size_ = 0, room_ = 0;
};

}  // namespace korvhost
