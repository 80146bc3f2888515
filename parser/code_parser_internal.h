// Pieces of the code parser shared by its source files only.
#pragma once

#include "parser/code_parser.h"

namespace parser {

// Bounds the recursion of the grammar on deeply nested source.
class TCodeParser::NestGuard {
 public:
  explicit NestGuard(TCodeParser& parser);
  ~NestGuard();
  NestGuard(const NestGuard&) = delete;
  NestGuard& operator=(const NestGuard&) = delete;

 private:
  TCodeParser& parser_;
};

// The state of one designator while it is parsed.
struct TCodeParser::DesignatorState {
  bool expect_type = false;
  model::TPascalType* qualifier = nullptr;
  int arg_index = -1;
  model::TAbsSubprog* called = nullptr;
  int unit_index = -1;
  bool first_name = true;
  bool chain_active = true;
  bool at_dot = false;
  bool after_dot = false;
  bool dot_seen = false;
  bool after_generic_args = false;
  bool pending = false;             // an identifier text waits to be registered
  bool registered_before = false;   // a name of this designator was registered
  bool address_of = false;          // "@" stands before the designator
  model::TAbsBaseElement* current = nullptr;
  // The type current was found as a member of (nullptr for a plain name).
  model::TPascalType* through = nullptr;
  // After a ".": the type whose members the next name is; scope_known tells
  // whether the part before the "." gave one.
  model::TPascalType* member_scope = nullptr;
  bool scope_known = false;
};

}  // namespace parser
