#include "analysis/expression_comments.h"

#include "foundation/string_utils.h"

namespace analysis {

void TExprCommentList::Add(std::unique_ptr<TExprComment> comment) {
  std::lock_guard<std::mutex> guard(lock_);
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TExprComment& old = *items_[i];
    if (TCodeLocation::Equal(old.Location, comment->Location) && foundation::SameText(old.Text, comment->Text) &&
        foundation::SameText(old.SeeAlso, comment->SeeAlso))
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  items_.push_back(std::move(comment));
}

int TExprCommentList::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(items_.size());
}

int TExprCommentList::CountInRange(TCodeLocation from, TCodeLocation to) const {
  std::lock_guard<std::mutex> guard(lock_);
  int n = 0;
  for (const auto& c : items_)
    if (source::InLocationRange(c->Location, from, to)) ++n;
  return n;
}

std::vector<TExprComment> TExprCommentList::Snapshot() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<TExprComment> out;
  out.reserve(items_.size());
  for (const auto& c : items_) out.push_back(*c);
  return out;
}

void TExprCommentLists::CreateAll() {
  for (auto& l : Lists) l = std::make_shared<TExprCommentList>();
}

void TExprCommentLists::FreeAll() {
  for (auto& l : Lists) l.reset();
}

TExprCommentList* TExprCommentLists::GetList(int kind) const {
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
