/*
 * Groups the elements that come from one declaration in a file included several times, and picks
 * one copy per group to report. Add collects candidates by key, and Finish must follow, since the
 * queries read a map that only Finish fills.
 */
#include "model/include_copies.h"


namespace model {

std::size_t TIncludeCopies::THash::operator()(const TKey& k) const {
  std::size_t h = static_cast<std::size_t>(k.file);
  for (int v : {k.line, k.name, k.element_class, k.owner_name}) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

void TIncludeCopies::Add(const TAbsBaseElement* element, std::string_view file_path, int real_line,
                         bool module_reported) {
  // File ids are the map's size before insertion: 0, 1, 2 and so on.
  const auto file = file_ids_.try_emplace(std::string(file_path), static_cast<int>(file_ids_.size())).first;
  // The owner (a type, or the routine around a local) is a copy too: its name
  // tells two declarations of one name on one line apart (a field and a
  // parameter).
  const TAbsBaseElement* owner = element->GetOwnerLink() ? element->GetOwnerLink() : element->GetEnclosing();
  const TKey key{file->second, real_line, element->GetNameId(), static_cast<int>(element->GetClass()),
                 owner ? owner->GetNameId() : -1};
  auto [at, added] = group_of_key_.try_emplace(key, static_cast<int>(groups_.size()));
  if (added) groups_.emplace_back();
  TGroup& group = groups_[static_cast<std::size_t>(at->second)];
  group.copies.push_back(element);
  // The first copy added from a reported module stays the chosen one.
  if (!group.reported && module_reported) group.reported = element;
}

void TIncludeCopies::Finish() {
  std::vector<TGroup> kept;
  for (TGroup& group : groups_)
    if (group.copies.size() > 1) kept.push_back(std::move(group));
  groups_ = std::move(kept);
  // Dropping single-element groups shifts the positions, so the old key map must go and the
  // element map is built from the new ones.
  group_of_key_.clear();
  file_ids_.clear();
  group_of_.clear();
  for (std::size_t g = 0; g < groups_.size(); ++g)
    for (const TAbsBaseElement* e : groups_[g].copies) group_of_.emplace(e, static_cast<int>(g));
}

void TIncludeCopies::Clear() {
  file_ids_.clear();
  group_of_key_.clear();
  groups_.clear();
  group_of_.clear();
}

std::span<const TAbsBaseElement* const> TIncludeCopies::CopiesOf(const TAbsBaseElement* e) const {
  auto at = group_of_.find(e);
  if (at == group_of_.end()) return {};
  return groups_[static_cast<std::size_t>(at->second)].copies;
}

// An element outside any group counts as reported. In a group with no reported module, reported
// stays null and every copy gives false.
bool TIncludeCopies::IsReportedCopy(const TAbsBaseElement* e) const {
  auto at = group_of_.find(e);
  return at == group_of_.end() || groups_[static_cast<std::size_t>(at->second)].reported == e;
}

// The shared empty record gives no copies and treats every element as reported.
const TIncludeCopies& TIncludeCopies::None() {
  static const TIncludeCopies none;
  return none;
}

}  // namespace model
