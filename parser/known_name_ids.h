// Name ids the code parsers of one run share. The parser factory keeps them
// for the run it serves: the run's string table keeps every id until it is
// reset.
#pragma once

#include <string_view>
#include <vector>

#include "model/body_blocks.h"

namespace parser {

// The ids of the names the grammar recognises by identity (Exit, Free,
// Create, Self, ...). Interning them is the same for every module of a run,
// so the factory does it once, for its first parser, and hands the ids to
// the others.
struct TKnownNames {
  int exit_id, free_id, release_id, e_id, freeandnil_id, create_id, system_id, result_id, true_id, false_id,
      unassigned_id, inc_id, dec_id, external_id, absolute_id, tform_id, tcustomform_id, self_id, write_id,
      writeln_id, read_id, readln_id, string_id, get_enumerator_id, move_next_id, current_id;
  int unevaluated_ids[8];  // SizeOf, BitSizeOf, TypeInfo, TypeOf, High, Low, Default, Length
  bool IsUnevaluatedIntrinsic(int id) const {
    for (int u : unevaluated_ids)
      if (u == id) return true;
    return false;
  }
  int class_test_ids[4];  // InheritsFrom, ClassType, ClassName, ClassNameIs
  bool IsClassTestMember(int id) const {
    return id == class_test_ids[0] || id == class_test_ids[1] || id == class_test_ids[2] || id == class_test_ids[3];
  }
  model::TBodyBlocks::TInPlaceNames in_place;  // found, not interned
  // Interns every name (adding those the table lacks) and keeps the ids.
  void Intern();
};

// The id of "Name<>", the name of a generic routine called with its type
// arguments inferred. Most such names recur: an id found is kept, and a
// text absent from the string table stays so until the table grows, so an
// absence is kept with the table's size.
class TInferredGenericNames {
 public:
  // -1 when "name<>" was never interned. REQUIRES: name_id is the id of
  // name, or -1.
  int Find(int name_id, std::string_view name);

 private:
  std::vector<int> absent_at_;  // by name id: the table's size then, 0 for never
  std::vector<int> found_;      // by name id: the generic name's id + 1, 0 for not found
};

}  // namespace parser
