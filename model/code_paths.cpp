/*
 * Works out which stretches of a body matter to a set of elements. CollectRawPaths fills raw_,
 * SelectPathsByElements copies the matching ranges to work_, and ExpandPaths compares the two, so
 * they run in that order and raw_ must stay filled until the last is done.
 */
#include "model/code_paths.h"

#include <algorithm>

namespace model {

void TCodePathsHandler::CollectRawPaths(const TCodeStructures& store, TCodeLocation body_start,
                                        TCodeLocation body_end) {
  raw_.clear();
  top_level_branch_ = false;
  raw_.emplace_back(body_start, body_end);
  auto add = [&](const TStructure* s) {
    if (!source::InLocationRange(s->GetLocation(), body_start, body_end)) return;
    raw_.emplace_back(s->GetLocation(), s->GetEndLocation());
    // Outermost within the body: no enclosing structure inside the body.
    const TStructure* p = s->GetParent();
    // One such branch sets the flag for the whole body; a nested one leaves it as it is.
    if (!p || !source::InLocationRange(p->GetLocation(), body_start, body_end)) top_level_branch_ = true;
  };
  for (const TStructure* s : store.IfStructures) add(s);
  for (const TStructure* s : store.CaseStructures) add(s);
}

void TCodePathsHandler::SelectPathsByElements(const std::vector<const TAbsBaseElement*>& elements) {
  work_.clear();
  for (const TCodePath& path : raw_) {
    const bool hit = std::any_of(elements.begin(), elements.end(), [&](const TAbsBaseElement* e) {
      if (!e || !e->GetReferences()) return false;
      for (const auto& r : *e->GetReferences())
        if (!r.IsDeleted() && path.ContainsLocation(r.Location)) return true;
      return false;
    });
    if (hit) work_.push_back(path);
  }
}

void TCodePathsHandler::ExpandPaths() {
  std::vector<TCodePath> extra;
  for (const TCodePath& raw : raw_) {
    // work_ holds copies, so a path is recognised by its two ends.
    const bool selected = std::any_of(work_.begin(), work_.end(), [&](const TCodePath& w) {
      return source::TCodeLocation::Equal(w.GetStartLocation(), raw.GetStartLocation()) &&
             source::TCodeLocation::Equal(w.GetEndLocation(), raw.GetEndLocation());
    });
    if (selected) continue;
    const bool encloses = std::any_of(work_.begin(), work_.end(), [&](const TCodePath& w) {
      return raw.ContainsLocation(w.GetStartLocation()) && raw.ContainsLocation(w.GetEndLocation());
    });
    if (encloses) extra.push_back(raw);
  }
  work_.insert(work_.end(), extra.begin(), extra.end());
}

}  // namespace model
