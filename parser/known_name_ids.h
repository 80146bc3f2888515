// The ids of the names the grammar recognises by identity (Exit, Free,
// Create, Self, ...). Interning them is the same for every module of a run,
// so the parser factory does it once, for its first parser, and hands the
// ids to the others: the run's string table keeps them until it is reset.
#pragma once

namespace parser {

struct TKnownNames {
  int exit_id, free_id, release_id, e_id, freeandnil_id, create_id, system_id, result_id, true_id, false_id,
      unassigned_id, inc_id, dec_id, external_id, absolute_id, tform_id, tcustomform_id, self_id, write_id,
      writeln_id, read_id, readln_id;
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
  // Interns every name (adding those the table lacks) and keeps the ids.
  void Intern();
};

}  // namespace parser
