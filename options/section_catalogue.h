#pragma once
// Section titles as the sections dialog, the reports and the report
// addresses show them, made from the section table (options/section_table.h):
// the dialog's catalogue has, per report kind, each section's title followed
// by its code, as in "Index error (STWA4)". 33 kinds have a list; every other
// kind has none. Entry i is section i + 1.

#include <optional>
#include <string>
#include <vector>

namespace options {

inline constexpr int kCataloguedKindCount = 33;

// What a title names besides its fixed words.
struct TSectionTitleContext {
  bool control_alignment_left = true;  // Control Alignment compares left edges
  // The run's compiler target; without one, the Conditional Symbols titles
  // leave out the directives the target has (as the dialog does).
  std::optional<int> compiler_target = std::nullopt;
};

// A section's title without its code; "" outside the kind's sections.
std::string SectionTitle(int kind, int section, const TSectionTitleContext& context);

// The entries of a kind; empty for a kind without a list. The second Control
// Alignment entry names the side the project aligns to.
std::vector<std::string> SectionCatalogue(int kind, bool control_alignment_left);

// A section's title without its code, as the dialog lists it; nullopt when
// the kind has no such entry.
std::optional<std::string> CatalogueSectionTitle(int kind, int section, bool control_alignment_left);

}  // namespace options
