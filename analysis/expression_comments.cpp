#include "analysis/expression_comments.h"

#include "foundation/string_utils.h"

namespace analysis {

void TExprCommentList::Add(std::unique_ptr<TExprComment> comment) {
  // Same location, and the same texts without regard to case.
  std::string key = std::to_string(comment->Location.Module) + ":" + std::to_string(comment->Location.Line) + ":" +
                    foundation::LowerCase(comment->Text) + '\0' + foundation::LowerCase(comment->SeeAlso);
  std::lock_guard<std::mutex> guard(lock_);
  auto [it, fresh] = index_.try_emplace(std::move(key), items_.size());
  if (!fresh) {
    items_[it->second].reset();
    it->second = items_.size();
  } else {
    ++live_;
  }
  items_.push_back(std::move(comment));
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
