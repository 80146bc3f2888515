#pragma once

// The texts of an identifier item: its name text (with type), kind, location
// with line number and its sort key. The model elements are only read; where a
// location's module name and real line come from is the run's source modules,
// reached through TLocationSource.

#include <cstddef>
#include <string>
#include <string_view>

#include "source/code_location.h"

namespace model {
class TAbsElement;
}

namespace reports::framework {

class TLocationSource {
 public:
  virtual ~TLocationSource() = default;
  // "System" for the predefined module, else the file name without ".pas".
  // The text stays as long as the source (and the run's modules) do.
  virtual const std::string& ModuleNameOf(source::TCodeLocation location) const = 0;
  // The 1-based line in the file the location's line comes from.
  virtual int RealLineOf(source::TCodeLocation location) const = 0;
  // Whether the location's module is one the reports cover.
  virtual bool IsLocationReported(source::TCodeLocation location) const = 0;
  // The file (module or include file) that holds the location's line.
  virtual std::string LineSourceNameOf(source::TCodeLocation location) const = 0;
  // The name of that file without its folder and ".pas"; "System" for the
  // predefined module.
  virtual std::string LineFileNameOf(source::TCodeLocation location) const;
  // Whether a suppression marker on the location's line covers the section.
  virtual bool IsSuppressed(source::TCodeLocation location, int kind, int section) const = 0;
  // Whether a declaration there is left out of section (kind, section): it
  // lies where nothing is reported, or a marker covers the section.
  virtual bool IsDeclSuppressed(source::TCodeLocation location, int kind, int section) const {
    return !IsLocationReported(location) || IsSuppressed(location, kind, section);
  }
};

// The three texts of one identifier line.
struct TIdRec {
  std::string Name;      // name text
  std::string Kind;      // kind column, padded to 24
  std::string Location;  // location column, padded to 20; empty for a module
};

std::string GetIdentifierText(const model::TAbsElement* element);
// The same appended to text.
void AppendIdentifierText(std::string& text, const model::TAbsElement* element);
// Its size, made without the names where it can be; scratch is room to
// make a name in.
std::size_t IdentifierTextSize(const model::TAbsElement* element, std::string& scratch);
// "[System]" for predefined elements; else Module\Owner\...\Inner (line).
std::string GetLocationText(const model::TAbsElement* element, bool with_line,
                            bool show_impl_line, const TLocationSource& locations);
// The same appended to text.
void AppendLocationText(std::string& text, const model::TAbsElement* element, bool with_line, bool show_impl_line,
                        const TLocationSource& locations);
std::string MakeSortKey(const model::TAbsElement* element, int sort_mode,
                        const TLocationSource& locations);
// The same with the element's name already taken (GetName).
std::string MakeSortKey(const model::TAbsElement* element, std::string_view name, int sort_mode,
                        const TLocationSource& locations);
// The same into key, whose room is kept: one text for a long run of keys
// that are read one at a time.
void MakeSortKeyInto(std::string& key, const model::TAbsElement* element, std::string_view name, int sort_mode,
                     const TLocationSource& locations);
// The same with the element's name written into key as it is made.
void MakeSortKeyInto(std::string& key, const model::TAbsElement* element, int sort_mode,
                     const TLocationSource& locations);
TIdRec IdentifierTexts(const model::TAbsElement* element, bool show_impl_line,
                       const TLocationSource& locations);

}  // namespace reports::framework
