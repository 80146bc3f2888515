/*
 * Keeps findings in one locked list per kind; a merging list holds only the latest of several
 * equal findings. TExprCommentLists::Add picks the list by the finding's kind, and the list's own
 * Add appends it under the lock. A gathering list appends without comparing, so duplicates drop
 * out only when MoveInto replays its findings into a merging list.
 */
#include "analysis/expression_comments.h"

#include "foundation/string_utils.h"

namespace analysis {

namespace {

// Same location, and the same texts without regard to case.
bool SameFinding(const TExprComment& a, const TExprComment& b) {
  return TCodeLocation::Equal(a.Location, b.Location) && foundation::SameText(a.Text, b.Text) &&
         foundation::SameText(a.SeeAlso, b.SeeAlso);
}

// Findings that SameFinding treats as equal must hash alike, or Add would miss the duplicate.
// Different findings may collide, since Add compares the candidates in full.
std::uint64_t FindingHash(const TExprComment& c) {
  // FNV-1a over the location and the texts folded to lower case.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](unsigned char b) { h = (h ^ b) * 1099511628211ull; };
  const auto line = static_cast<std::uint32_t>(c.Location.Line);
  const auto module = static_cast<std::uint16_t>(c.Location.Module);
  for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(line >> (8 * i)));
  mix(static_cast<unsigned char>(module)), mix(static_cast<unsigned char>(module >> 8));
  auto fold = [](char ch) { return static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch); };
  for (char ch : c.Text) mix(fold(ch));
  // The zero byte separates the texts, so "ab" with "c" and "a" with "bc" feed different bytes.
  mix(0);
  for (char ch : c.SeeAlso) mix(fold(ch));
  return h;
}

}  // namespace

void TExprCommentList::Add(std::unique_ptr<TExprComment> comment) {
  if (!merge_) {
    std::lock_guard<std::mutex> guard(lock_);
    items_.push_back(std::move(comment));
    ++live_;
    return;
  }
  // Hashed before locking, so other threads don't wait for it.
  const std::uint64_t h = FindingHash(*comment);
  std::lock_guard<std::mutex> guard(lock_);
  auto [first, last] = index_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    if (SameFinding(*items_[it->second], *comment)) {
      // The old slot is emptied, not erased, because index_ stores positions in items_. Adding A,
      // B and A again leaves empty, B, A: A's entry moves from 0 to 2 and live_ stays 2.
      items_[it->second].reset();
      it->second = items_.size();
      items_.push_back(std::move(comment));
      return;
    }
  }
  index_.emplace(h, items_.size());
  ++live_;
  items_.push_back(std::move(comment));
}

void TExprCommentList::MoveInto(TExprCommentList& target) {
  std::vector<std::unique_ptr<TExprComment>> items;
  {
    // The lock is released before target.Add takes the target's, so the two are never held
    // together.
    std::lock_guard<std::mutex> guard(lock_);
    items.swap(items_);
    index_.clear();
    live_ = 0;
  }
  for (auto& c : items)
    if (c) target.Add(std::move(c));
}

int TExprCommentList::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return live_;
}

int TExprCommentList::CountInRange(TCodeLocation from, TCodeLocation to) const {
  std::lock_guard<std::mutex> guard(lock_);
  int n = 0;
  for (const auto& c : items_)
    if (c && source::InLocationRange(c->Location, from, to)) ++n;
  return n;
}

std::vector<TExprComment> TExprCommentList::Snapshot() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<TExprComment> out;
  out.reserve(static_cast<std::size_t>(live_));
  for (const auto& c : items_)
    if (c) out.push_back(*c);
  return out;
}

void TExprCommentLists::CreateAll(bool merge_duplicates) {
  for (auto& l : Lists) l = std::make_shared<TExprCommentList>(merge_duplicates);
}

void TExprCommentLists::FreeAll() {
  for (auto& l : Lists) l.reset();
}

TExprCommentList* TExprCommentLists::GetList(int kind) const {
  // Kind 1 sits at index 0. A finding left at the default kind 0 gets no list, and Add then
  // destroys it.
  if (kind < 1 || kind > kExprCommentKindCount) return nullptr;
  return Lists[static_cast<std::size_t>(kind - 1)].get();
}

void TExprCommentLists::Add(std::unique_ptr<TExprComment> comment) const {
  if (!comment) return;
  if (TExprCommentList* list = GetList(comment->Kind)) list->Add(std::move(comment));
}

int TExprCommentLists::Count(int kind) const {
  TExprCommentList* list = GetList(kind);
  return list ? list->Count() : 0;
}

int TExprCommentLists::CountInRange(int kind, TCodeLocation from, TCodeLocation to) const {
  TExprCommentList* list = GetList(kind);
  return list ? list->CountInRange(from, to) : 0;
}

}  // namespace analysis
