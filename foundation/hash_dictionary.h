#pragma once
// Chained hash dictionaries keyed by text. The bucket count follows a prime
// ladder (53, 97, 193, 389, 769, ...) and grows when the entry count reaches
// twice the bucket count. A case-insensitive dictionary folds A-Z when it
// hashes and compares (Delphi's CompareText). A value is destroyed with its
// node, so a dictionary of std::unique_ptr owns its values.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/text_hash.h"

namespace foundation {

// Adding a key that is present. The message is the fixed text
// "Duplicate node added to hash table"; the dictionary and key are fields.
class EDuplicateNode : public std::runtime_error {
 public:
  EDuplicateNode(std::string dictionary, std::string key)
      : std::runtime_error("Duplicate node added to hash table"),
        dictionary_(std::move(dictionary)),
        key_(std::move(key)) {}
  const std::string& Dictionary() const { return dictionary_; }
  const std::string& Key() const { return key_; }

 private:
  std::string dictionary_;
  std::string key_;
};

// The next bucket count of the ladder above count.
int NextHashPrime(int count);

template <typename V>
class THashStringDictionary {
 public:
  // move_to_front: a hit moves to the front of its chain (repeated lookups of
  // the same few keys get cheaper).
  THashStringDictionary(bool case_sensitive, int bucket_count, std::string name,
                        bool move_to_front = false)
      : case_sensitive_(case_sensitive),
        move_to_front_(move_to_front),
        name_(std::move(name)),
        buckets_(static_cast<std::size_t>(bucket_count > 0 ? bucket_count : 53)) {}
  THashStringDictionary(const THashStringDictionary&) = delete;
  THashStringDictionary& operator=(const THashStringDictionary&) = delete;

  bool ContainsKey(std::string_view key) const { return FindNode(key, HashOf(key)) != nullptr; }

  // The value of key, nullptr when absent.
  V* Find(std::string_view key) {
    const std::uint64_t h = HashOf(key);
    std::unique_ptr<Node>* link = &buckets_[Bucket(h)];
    for (; *link; link = &(*link)->next) {
      Node* n = link->get();
      if (n->hash == h && Same(n->key, key)) {
        if (move_to_front_ && link != &buckets_[Bucket(h)]) {
          std::unique_ptr<Node> hit = std::move(*link);
          *link = std::move(hit->next);
          hit->next = std::move(buckets_[Bucket(h)]);
          buckets_[Bucket(h)] = std::move(hit);
          return &buckets_[Bucket(h)]->value;
        }
        return &n->value;
      }
    }
    return nullptr;
  }
  const V* Find(std::string_view key) const {
    const Node* n = FindNode(key, HashOf(key));
    return n ? &n->value : nullptr;
  }
  bool TryGetValue(std::string_view key, V& value) const {
    const V* v = Find(key);
    if (v) value = *v;
    return v != nullptr;
  }

  // Throws EDuplicateNode when key is present.
  V& Add(std::string_view key, V value) {
    const std::uint64_t h = HashOf(key);
    if (FindNode(key, h)) throw EDuplicateNode(name_, std::string(key));
    if (count_ + 1 >= 2 * static_cast<std::int64_t>(buckets_.size())) Rehash(NextHashPrime(static_cast<int>(buckets_.size())));
    auto node = std::make_unique<Node>();
    node->key = std::string(key);
    node->hash = h;
    node->value = std::move(value);
    std::unique_ptr<Node>& head = buckets_[Bucket(h)];
    node->next = std::move(head);
    head = std::move(node);
    ++count_;
    return head->value;
  }
  // Adds or replaces.
  V& AddOrSet(std::string_view key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    return Add(key, std::move(value));
  }
  bool Remove(std::string_view key) {
    const std::uint64_t h = HashOf(key);
    for (std::unique_ptr<Node>* link = &buckets_[Bucket(h)]; *link; link = &(*link)->next) {
      if ((*link)->hash == h && Same((*link)->key, key)) {
        *link = std::move((*link)->next);
        --count_;
        return true;
      }
    }
    return false;
  }
  // Frees every node (and so every value).
  void Clear() {
    for (auto& b : buckets_) ClearChain(b);
    count_ = 0;
  }
  ~THashStringDictionary() { Clear(); }

  int Count() const { return static_cast<int>(count_); }
  int BucketCount() const { return static_cast<int>(buckets_.size()); }
  const std::string& Name() const { return name_; }
  bool CaseSensitive() const { return case_sensitive_; }

  // f(key, value) for every entry, in bucket order (not a stable order:
  // callers that print must sort).
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& b : buckets_)
      for (const Node* n = b.get(); n; n = n->next.get()) f(n->key, n->value);
  }

 private:
  struct Node {
    std::string key;
    std::uint64_t hash = 0;
    V value{};
    std::unique_ptr<Node> next;
  };

  std::uint64_t HashOf(std::string_view key) const {
    return case_sensitive_ ? HashText(key) : HashTextFolded(key);
  }
  bool Same(std::string_view a, std::string_view b) const {
    return case_sensitive_ ? a == b : EqualsFolded(a, b);
  }
  // Maps the hash onto the buckets by a multiply instead of a division.
  std::size_t Bucket(std::uint64_t h) const {
    return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * buckets_.size()) >> 64);
  }
  const Node* FindNode(std::string_view key, std::uint64_t h) const {
    for (const Node* n = buckets_[Bucket(h)].get(); n; n = n->next.get())
      if (n->hash == h && Same(n->key, key)) return n;
    return nullptr;
  }
  // Iterative, so a long chain cannot exhaust the stack.
  static void ClearChain(std::unique_ptr<Node>& head) {
    while (head) head = std::move(head->next);
  }
  void Rehash(int bucket_count) {
    std::vector<std::unique_ptr<Node>> old = std::move(buckets_);
    buckets_ = std::vector<std::unique_ptr<Node>>(static_cast<std::size_t>(bucket_count));
    for (auto& b : old) {
      while (b) {
        std::unique_ptr<Node> n = std::move(b);
        b = std::move(n->next);
        std::unique_ptr<Node>& head = buckets_[Bucket(n->hash)];
        n->next = std::move(head);
        head = std::move(n);
      }
    }
  }

  bool case_sensitive_;
  bool move_to_front_;
  std::string name_;
  std::vector<std::unique_ptr<Node>> buckets_;
  std::int64_t count_ = 0;
};

}  // namespace foundation
