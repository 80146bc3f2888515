/*
 * Interns two fixed tables of texts and gives back a text's id through its position in its table,
 * which the id array shares. InternKnownNames must run before the ids are of use, and again
 * whenever the interning tables are reset.
 */
#include "analysis/known_names.h"

#include <cstddef>

#include "foundation/string_table.h"

namespace analysis {
namespace {

// Written by the parsing thread at the creation of a code handler only.
std::array<int, kKnownNames.size()> g_name_ids = [] {
  // Without the fill the ids would read 0, not -1, until the first InternKnownNames.
  std::array<int, kKnownNames.size()> a{};
  a.fill(-1);
  return a;
}();
std::array<int, kKnownTextsCS.size()> g_text_ids = [] {
  std::array<int, kKnownTextsCS.size()> a{};
  a.fill(-1);
  return a;
}();

// The comparison is exact, for the case-insensitive names too: caption is found, Caption gives -1.
template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& table, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

void InternKnownNames() {
  for (std::size_t i = 0; i < kKnownNames.size(); ++i) g_name_ids[i] = foundation::InternString(kKnownNames[i]);
  for (std::size_t i = 0; i < kKnownTextsCS.size(); ++i)
    g_text_ids[i] = foundation::InternStringCS(kKnownTextsCS[i]);
}

int KnownNameId(std::string_view name) {
  int i = IndexIn(kKnownNames, name);
  return i < 0 ? -1 : g_name_ids[static_cast<std::size_t>(i)];
}

int KnownTextIdCS(std::string_view text) {
  int i = IndexIn(kKnownTextsCS, text);
  return i < 0 ? -1 : g_text_ids[static_cast<std::size_t>(i)];
}

}  // namespace analysis
