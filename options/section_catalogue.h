#pragma once
// The catalogue of report sections that the sections dialog lists: per
// report kind, each section's title followed by its code, as in
// "Index error (STWA4)". 33 kinds have a list; every other kind has none.
// Entry i is section i + 1.

#include <optional>
#include <string>
#include <vector>

namespace options {

inline constexpr int kCataloguedKindCount = 33;

// The entries of a kind; empty for a kind without a list. The second Control
// Alignment entry names the side the project aligns to.
std::vector<std::string> SectionCatalogue(int kind, bool control_alignment_left);

// A section's title without its code: the entry's text before its last " (".
// nullopt when the kind has no such entry.
std::optional<std::string> CatalogueSectionTitle(int kind, int section, bool control_alignment_left);

}  // namespace options
