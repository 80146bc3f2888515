/*
 * Interns the fixed names the code parsers recognise by id, and looks up the id of a generic name
 * such as "foo<>" with both outcomes cached by the plain name's id. Intern has to run before an id
 * is compared, as the int members have no initial values. Find works on its own vectors and does
 * not depend on those ids.
 */
#include "parser/known_name_ids.h"

#include <string>
#include <string_view>

#include "foundation/string_table.h"
#include "model/text_util.h"

namespace parser {

void TKnownNames::Intern() {
  auto id = [](std::string_view s) { return foundation::InternString(s); };
  exit_id = id("exit");
  free_id = id("free");
  release_id = id("release");
  e_id = id("e");
  freeandnil_id = id("freeandnil");
  create_id = id("create");
  self_id = id("self");
  write_id = id("write");
  writeln_id = id("writeln");
  read_id = id("read");
  readln_id = id("readln");
  string_id = id("string");
  get_enumerator_id = id("getenumerator");
  move_next_id = id("movenext");
  current_id = id("current");
  const char* unevaluated[] = {"sizeof", "bitsizeof", "typeinfo", "typeof", "high", "low", "default", "length"};
  for (int i = 0; i < 8; ++i) unevaluated_ids[i] = id(unevaluated[i]);
  const char* class_tests[] = {"inheritsfrom", "classtype", "classname", "classnameis"};
  for (int i = 0; i < 4; ++i) class_test_ids[i] = id(class_tests[i]);
  system_id = id("system");
  result_id = id("result");
  true_id = id("true");
  false_id = id("false");
  unassigned_id = id("unassigned");
  inc_id = id("inc");
  dec_id = id("dec");
  external_id = id("external");
  absolute_id = id("absolute");
  tform_id = id("tform");
  tcustomform_id = id("tcustomform");
  in_place = model::TBodyBlocks::FindInPlaceNames();
}

int TInferredGenericNames::Find(int name_id, std::string_view name) {
  const int table_size = foundation::StringTableCount();
  const auto slot = static_cast<std::size_t>(name_id);
  if (name_id >= 0 && slot < absent_at_.size()) {
    if (found_[slot] > 0) return found_[slot] - 1;
    // An absence noted when the table held 500 strings counts only while it still holds 500; at
    // 501 the name is looked up again.
    if (absent_at_[slot] == table_size) return -1;
  }
  const int generic_id = model::FindLowerId(std::string(name) + "<>");
  // A name_id of -1 has no slot, so its lookup is repeated on each call.
  if (name_id >= 0) {
    if (slot >= absent_at_.size()) {
      absent_at_.resize(slot + 1, 0);
      found_.resize(slot + 1, 0);
    }
    // A size left in absent_at_ from an earlier miss does no harm, as found_ is tested first.
    if (generic_id >= 0) found_[slot] = generic_id + 1;
    else absent_at_[slot] = table_size;
  }
  return generic_id;
}

}  // namespace parser
