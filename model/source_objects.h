// The source-object index: which element is declared or implemented at a
// source position (the editor of the graphical program asks it). The
// command-line program builds it disabled, and then every operation does
// nothing.
#pragma once

#include <memory>
#include <vector>

#include "model/code_elements.h"

namespace model {

class TAllSourceObjects {
 public:
  explicit TAllSourceObjects(bool enabled = false) : enabled_(enabled) {}
  bool IsEnabled() const { return enabled_; }
  void Add(TAbsElement* element, TCodeLocation location);
  // The element entered last at exactly that location, nullptr when none.
  TAbsElement* FindAt(TCodeLocation location) const;
  int GetCount() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    TCodeLocation location;
    TAbsElement* element;
  };
  bool enabled_;
  std::vector<Entry> entries_;
};
using IAllSourceObjects = std::shared_ptr<TAllSourceObjects>;

}  // namespace model
