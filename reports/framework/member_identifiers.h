#pragma once

// Reads the identifier lists of one member run of a multi-project into the
// records the merge takes (TMemberIdentifier): which elements count, their
// display text, module and line, and the findings that hold in this project.
// The model is only read; it must stay alive during the call.

#include <functional>
#include <vector>

#include "reports/framework/multi_project_handler.h"
#include "source/code_location.h"

namespace model {
class TAbsElement;
class TAbsSubprog;
class TIdList;
struct TIdentifierLists;
}  // namespace model

namespace reports::framework {

class TLocationSource;

struct TMemberFacts {
  const model::TIdentifierLists* Lists = nullptr;  // required
  const TLocationSource* Locations = nullptr;      // required
  // The subprogram whose code holds a location (nullptr outside any); without
  // it no method counts as called once from its own class.
  std::function<const model::TAbsSubprog*(source::TCodeLocation)> FindSubprogram;
  bool Bp7 = false;  // the Borland Pascal 7 target: virtual methods override
};

// The records of one list, in list order (skipped entries have Eligible false).
std::vector<TMemberIdentifier> ReadMemberIdentifiers(const TMemberFacts& facts, TMergeList list);

// The record of element number index of list, merged as element kind code kind.
TMemberIdentifier MemberIdentifierOf(const model::TAbsElement* e, const model::TIdList& list,
                                     int index, std::uint8_t kind, const TMemberFacts& facts);

}  // namespace reports::framework
