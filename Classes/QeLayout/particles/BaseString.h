#pragma once

#include <cmath>
#include <string>

#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engArray.h"

// The core library's string: a standard string with searching, replacing, splitting, trimming
// and number conversion. Indices and counts are int; a failed search gives -1.
// Copies from another BaseString stop at its first NUL character.
template <typename T>
class BaseString : public std::basic_string<T> {
  using Base = std::basic_string<T>;

 public:
  BaseString() = default;
  BaseString(const T* text) : Base(text ? text : kEmpty) {}
  BaseString(const Base& text) : Base(text) {}
  BaseString(const BaseString& other) : Base(other.c_str()) {}
  ~BaseString() = default;

  BaseString& operator=(const BaseString& other) {
    if (this != &other) Base::assign(other.c_str());
    return *this;
  }
  BaseString& operator=(const T* text) {
    Base::assign(text ? text : kEmpty);
    return *this;
  }
  BaseString& operator+=(const T* text) {
    Base::append(text ? text : kEmpty);
    return *this;
  }
  BaseString& operator+=(T c) {
    Base::push_back(c);
    return *this;
  }
  BaseString operator+(const BaseString& other) const {
    BaseString result(*this);
    result.append(other.c_str());
    return result;
  }
  BaseString operator+(const T* text) const {
    BaseString result(*this);
    result += text;
    return result;
  }
  // By character value (unsigned bytes for narrow text); a proper prefix sorts first.
  bool operator<(const BaseString& other) const { return Base::compare(other) < 0; }

  const T* GetData() const { return Base::c_str(); }
  operator const T*() const { return Base::c_str(); }
  int GetSize() const { return static_cast<int>(Base::size()); }
  int Count() const { return GetSize(); }
  bool IsEmpty() const { return Base::empty(); }
  T Last() const { return Base::empty() ? T(0) : Base::back(); }

  int Find(const BaseString& pattern, int start = 0) const {
    if (static_cast<unsigned>(start) > Base::size()) return -1;
    if (pattern.empty()) return start;
    return Index(Base::find(pattern.c_str(), static_cast<size_t>(start)));
  }
  int FindR(const BaseString& pattern) const {
    if (pattern.empty()) return GetSize();
    return Index(Base::rfind(pattern.c_str()));
  }

  // Replaces every occurrence; inserted text is never searched again.
  int Replace(const BaseString& pattern, const BaseString& replacement) {
    if (pattern.empty()) return 0;
    int count = 0;
    int position = 0;
    for (int i; (i = Find(pattern, position)) != -1;) {
      Base::replace(i, pattern.size(), replacement.c_str());
      position = i + replacement.GetSize();
      ++count;
    }
    return count;
  }

  // Fills every occurrence of the lowest-numbered placeholder "%1" to "%8" present.
  void ReplaceArg(const BaseString& value) {
    for (int k = 1; k <= 8; ++k) {
      BaseString placeholder = BaseString(kPercent) + FromInt(k, 10);
      if (Replace(placeholder, value) > 0) return;
    }
  }
  BaseString& arg(int value) {
    ReplaceArg(FromInt(value, 10));
    return *this;
  }
  BaseString& arg(float value) {
    ReplaceArg(FromFloat(value));
    return *this;
  }

  // Appends the parts between separators to out and returns how many; empty parts only
  // with keepEmpty set. What out already holds stays in front.
  int Split(T separator, engArray<BaseString>& out, int reserve = 0, signed char keepEmpty = 0) const {
    out.SetReserve(reserve);
    int count = 0;
    size_t start = 0;
    for (size_t p; (p = Base::find(separator, start)) != Base::npos; start = p + 1) {
      if (p == start && !keepEmpty) continue;
      out.Add(BaseString(Base::substr(start, p - start)));
      ++count;
    }
    if (!keepEmpty && start == Base::size()) return count;
    out.Add(BaseString(Base::substr(start)));
    return count + 1;
  }

  void Trim(T c) {
    while (!Base::empty()) {
      if (Base::back() == c) {
        Base::pop_back();
      } else if (Base::front() == c) {
        Base::erase(0, 1);
      } else {
        break;
      }
    }
  }
  void TrimSpaces() { Trim(T(' ')); }
  void TrimLeft(int count) { Base::erase(0, Clip(count)); }
  void TrimRight(int count) { Base::erase(Base::size() - Clip(count)); }
  void TrimRightAt(int index) { Base::erase(Clip(index)); }
  bool TrimRightAtFind(const BaseString& pattern) {
    int i = FindR(pattern);
    if (i == -1) return false;
    TrimRightAt(i);
    return true;
  }

  int ToInt() const { return Platform::string_atoi(Base::c_str()); }
  float ToFloat() const { return Platform::string_atof(Base::c_str()); }

  // Digits of the value in bases 2 to 16; empty for any other base.
  static BaseString FromInt(int value, int base) {
    Platform::string_itoa(value, m_buffer, kBufferSize, base);
    return BaseString(m_buffer);
  }
  // Integral values as integers, others with six decimals.
  static BaseString FromFloat(float value) {
    if (std::ceil(value) == std::floor(value) && value >= -2147483648.0f && value < 2147483648.0f) {
      return FromInt(static_cast<int>(value), 10);
    }
    Platform::string_ftoa(value, m_buffer, kBufferSize);
    return BaseString(m_buffer);
  }

 private:
  static constexpr int kBufferSize = 512;
  static constexpr T kEmpty[1] = {0};
  static constexpr T kPercent[2] = {T('%'), 0};
  // Shared formatting buffer of FromInt and FromFloat: not reentrant.
  inline static T m_buffer[kBufferSize];

  static int Index(size_t position) { return position == Base::npos ? -1 : static_cast<int>(position); }
  size_t Clip(int count) const {
    if (count < 0) return 0;
    return static_cast<size_t>(count) > Base::size() ? Base::size() : static_cast<size_t>(count);
  }
};

template <typename T>
BaseString<T> operator+(const T* left, const BaseString<T>& right) {
  BaseString<T> result(left);
  result += right.GetData();
  return result;
}
