/*
 * Puts int indices and counts over a std::vector. Growth can move the elements, so a reference
 * from operator[] or Last holds only until a later call reallocates or shifts them.
 */
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Growable array whose Add returns the new element's index. Indices are never checked.
// An array of pointers never deletes what they point to; its owner does.
template <typename T>
class engArray {
 public:
  engArray() = default;
  engArray(const engArray&) = default;
  engArray& operator=(const engArray&) = default;
  ~engArray() = default;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  int Count() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }

  T& operator[](int index) { return m_items[index]; }
  const T& operator[](int index) const { return m_items[index]; }

  int Add(const T& item) {
    m_items.push_back(item);
    return GetSize() - 1;
  }
  engArray& operator<<(const T& item) {
    Add(item);
    return *this;
  }
  // Elements from index onward move up by one; an index equal to GetSize() appends.
  void InsertAt(int index, const T& item) { m_items.insert(m_items.begin() + index, item); }
  void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
  T TakeAt(int index) {
    // Copied first, because RemoveAt shifts later elements into this place or destroys it.
    T item = m_items[index];
    RemoveAt(index);
    return item;
  }
  void Swap(int a, int b) { std::swap(m_items[a], m_items[b]); }
  // Growing value-initialises the new elements, so numbers start at 0 and pointers at null.
  void SetSize(int size) { m_items.resize(size); }
  void SetReserve(int count) {
    // count is room beyond the present elements, not a total: with 10 stored, 5 reserves 15.
    if (count > 0) m_items.reserve(m_items.size() + count);
  }
  void Clear() { m_items.clear(); }
  void Append(const engArray& other) {
    std::size_t start = m_items.size();
    m_items.resize(start + other.m_items.size());
    for (std::size_t i = 0; i < other.m_items.size(); ++i) m_items[start + i] = other.m_items[i];
  }
  // The array must not be empty, since back() is undefined then.
  T& Last() { return m_items.back(); }
  const T& Last() const { return m_items.back(); }

 private:
  std::vector<T> m_items;
};
