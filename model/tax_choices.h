#pragma once
// The tax choices of a line: per tax type of its company, the index of the rate the line is taxed at,
// or -1 for none. Tens of thousands of lines each hold one, and nearly every workbook has at most three
// tax types, so up to three choices sit in the line itself; more take a block of their own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace Item {

class TaxChoices {
 public:
  using value_type = std::int32_t;
  using size_type = std::size_t;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  TaxChoices() = default;
  TaxChoices(std::initializer_list<value_type> choices) { Assign(choices.begin(), choices.size()); }
  TaxChoices(const TaxChoices& other) { Assign(other.begin(), other.size()); }
  TaxChoices(TaxChoices&& other) noexcept : size_(other.size_) {
    std::memcpy(slots_, other.slots_, sizeof slots_);
    other.size_ = 0;
  }
  TaxChoices& operator=(const TaxChoices& other) {
    if (this != &other) Assign(other.begin(), other.size());
    return *this;
  }
  TaxChoices& operator=(TaxChoices&& other) noexcept {
    if (this == &other) return *this;
    Release();
    size_ = other.size_;
    std::memcpy(slots_, other.slots_, sizeof slots_);
    other.size_ = 0;
    return *this;
  }
  ~TaxChoices() { Release(); }

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  value_type* data() { return OnHeap() ? Block() : slots_; }
  const value_type* data() const { return OnHeap() ? Block() : slots_; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  value_type& operator[](size_type i) { return data()[i]; }
  const value_type& operator[](size_type i) const { return data()[i]; }
  const value_type& front() const { return data()[0]; }

  // Choices added at the end take value; choices past count are dropped.
  void resize(size_type count, value_type value = 0) {
    if (count > kMaxCount) throw std::length_error("too many tax choices");
    std::int32_t next[kInline] = {};
    value_type* block = count > kInline ? new value_type[count] : nullptr;
    value_type* into = block ? block : next;
    const size_type kept = std::min(count, size());
    std::copy_n(data(), kept, into);
    std::fill(into + kept, into + count, value);
    Release();
    size_ = static_cast<std::uint32_t>(count);
    if (block)
      std::memcpy(&slots_[1], &block, sizeof block);
    else
      std::memcpy(slots_, next, sizeof slots_);
  }
  void assign(size_type count, value_type value) {
    resize(0);
    resize(count, value);
  }
  void push_back(value_type value) { resize(size() + 1, value); }
  iterator insert(const_iterator position, value_type value) {
    const std::ptrdiff_t at = position - begin();
    resize(size() + 1);
    std::copy_backward(begin() + at, end() - 1, end());
    begin()[at] = value;
    return begin() + at;
  }
  iterator erase(const_iterator position) {
    const std::ptrdiff_t at = position - begin();
    std::copy(begin() + at + 1, end(), begin() + at);
    resize(size() - 1);
    return begin() + at;
  }

  friend bool operator==(const TaxChoices& a, const TaxChoices& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr size_type kInline = 3;
  static constexpr size_type kMaxCount = UINT32_MAX;

  bool OnHeap() const { return size_ > kInline; }
  // Past three choices the last two slots hold the address of the block.
  value_type* Block() const {
    value_type* block = nullptr;
    std::memcpy(&block, &slots_[1], sizeof block);
    return block;
  }
  void Assign(const value_type* from, size_type count) {
    resize(0);
    resize(count);
    std::copy_n(from, count, begin());
  }
  void Release() {
    if (OnHeap()) delete[] Block();
    size_ = 0;
  }

  std::uint32_t size_ = 0;
  value_type slots_[kInline] = {};
};

static_assert(sizeof(TaxChoices) == 16);

}  // namespace Item
