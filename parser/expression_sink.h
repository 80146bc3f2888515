// Receives the examined expressions of reported modules (the expression
// analysis of the analysis layer): the tokens of each expression in order,
// the elements its names resolve to, and the end of the expression with the
// place it stands in. The parser works without one.
#pragma once

#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"

namespace parser {

// Where an expression stands; the numbers are the expression analysis' own.
namespace expr_context {
inline constexpr int kOther = 0;
inline constexpr int kCaseSelector = 3;
inline constexpr int kAssignedValue = 4;
inline constexpr int kForStart = 5;
inline constexpr int kIfCondition = 8;
inline constexpr int kForEnd = 11;
inline constexpr int kWhileCondition = 12;
inline constexpr int kUntilCondition = 13;
}  // namespace expr_context

class IExpressionSink {
 public:
  virtual ~IExpressionSink() = default;
  // One token of the pending expression (string literals with their quotes).
  virtual void AddToken(std::string_view text) = 0;
  virtual void DeleteLastToken() = 0;
  // The last pending token named like the element gets it.
  virtual void AttachElement(model::TAbsElement* element) = 0;
  // The statement the pending expression belongs to, given just before
  // NewExpression: the left side of its assignment as written without
  // blanks (empty when it is none), and the innermost control structure
  // around it (nullptr when none).
  virtual void NoteStatement(std::string_view /*target_text*/, model::TStructure* /*enclosing*/) {}
  // Ends the pending expression.
  virtual void NewExpression(model::TCodeLocation location, model::TAbsElement* owner, int level, int context,
                             model::TStructure* structure) = 0;
  // A value expression of the pending tokens, evaluated at once; the tokens
  // stay pending. The sink's owner keeps it; the parser stores the pointer
  // in a set reference's objects or as a declaration's value element.
  virtual void* MakeValueExpression(model::TCodeLocation location) = 0;
  // Drops the pending tokens.
  virtual void DiscardTokens() = 0;
};

}  // namespace parser
