/*
 * Keys are hashed by address and compared by address, never by what they point to, so two equal
 * objects are two keys. Find may reorder the bucket it searches, and Add may rebuild the bucket
 * array, but both move only nodes holding two pointers, so a value pointer handed out earlier
 * stays good until Clear or destruction in an owning dictionary. There is no lock here.
 */
#pragma once
// A chained hash dictionary keyed by an object pointer, growing along the
// same prime ladder as the text dictionaries. Created owning, it deletes its
// values when cleared or destroyed.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hash_dictionary.h"

namespace foundation {

template <typename K, typename V>
class THashPointerDictionary {
 public:
  // A bucket count of zero or less becomes 53, so the modulo in Bucket never divides by zero.
  THashPointerDictionary(std::string name, int bucket_count, bool move_to_front, bool owns_values)
      : name_(std::move(name)),
        move_to_front_(move_to_front),
        owns_values_(owns_values),
        buckets_(static_cast<std::size_t>(bucket_count > 0 ? bucket_count : 53)) {}
  // A copy of an owning dictionary would delete the same values a second time.
  THashPointerDictionary(const THashPointerDictionary&) = delete;
  THashPointerDictionary& operator=(const THashPointerDictionary&) = delete;
  ~THashPointerDictionary() { Clear(); }

  // The value of key, nullptr when absent.
  V* Find(const K* key) {
    std::vector<Node>& b = buckets_[Bucket(key)];
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (b[i].key != key) continue;
      if (move_to_front_ && i > 0) {
        // Shifts the entries before the hit back by one and keeps their order: finding C in A, B,
        // C leaves C, A, B. The value is then at index 0, no longer at i.
        std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(i),
                    b.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return b[0].value;
      }
      return b[i].value;
    }
    return nullptr;
  }
  // Throws EDuplicateNode when key is present.
  void Add(const K* key, V* value) {
    // The duplicate check comes before any change, so on a throw the dictionary has not taken the
    // value and the caller still has it.
    for (const Node& n : buckets_[Bucket(key)])
      if (n.key == key) throw EDuplicateNode(name_, "pointer");
    // Grows before the table is half full: with 53 buckets the 26th entry still fits (52 < 53),
    // the 27th triggers the rehash (54 >= 53). The bucket is computed again afterwards because it
    // depends on the bucket count.
    if (2 * (count_ + 1) >= buckets_.size()) Rehash(NextHashPrime(static_cast<int>(buckets_.size())));
    buckets_[Bucket(key)].push_back({key, value});
    ++count_;
  }
  // The grown bucket array is kept, so refilling does not climb the prime ladder again.
  void Clear() {
    for (auto& b : buckets_) {
      if (owns_values_)
        for (Node& n : b) delete n.value;
      b.clear();
    }
    count_ = 0;
  }
  int Count() const { return static_cast<int>(count_); }
  const std::string& Name() const { return name_; }

 private:
  struct Node {
    const K* key;
    V* value;
  };
  std::size_t Bucket(const K* key) const {
    // Aligned pointers share zero low bits; the multiplication spreads the address over the word,
    // and the shift drops the weakly mixed low bits before the modulo.
    const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>((h >> 17) % buckets_.size());
  }
  void Rehash(int bucket_count) {
    std::vector<std::vector<Node>> old = std::move(buckets_);
    // The new array must be in place before the loop, since Bucket takes its modulo from
    // buckets_.size().
    buckets_ = std::vector<std::vector<Node>>(static_cast<std::size_t>(bucket_count));
    for (auto& b : old)
      for (Node& n : b) buckets_[Bucket(n.key)].push_back(n);
  }

  std::string name_;
  bool move_to_front_;
  bool owns_values_;
  std::vector<std::vector<Node>> buckets_;
  std::size_t count_ = 0;
};

}  // namespace foundation
