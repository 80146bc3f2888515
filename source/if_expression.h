// The $IF / $ELSEIF expression language: Defined(X), Declared(X), SizeOf(T),
// CompilerVersion, RTLVersion, integer and Boolean constants, and/or/xor/not,
// comparisons and arithmetic. Evaluation fails (nullopt) on anything else; the
// caller then takes the condition as false.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace source {

struct TIfValue {
  enum class Kind { kNumber, kBoolean, kString } kind = Kind::kNumber;
  double number = 0;
  bool boolean = false;
  std::string text;
};

struct TIfContext {
  std::function<bool(std::string_view)> defined;
  std::function<bool(std::string_view)> declared;
  // Value of an identifier (CompilerVersion, True, a constant); nullopt when unknown.
  std::function<std::optional<TIfValue>(std::string_view)> identifier;
  std::function<std::optional<int>(std::string_view)> size_of;
};

std::optional<TIfValue> EvaluateIfExpression(std::string_view expression, const TIfContext& context);
// As above, reduced to a truth value; nullopt when not evaluable or not Boolean.
std::optional<bool> EvaluateIfCondition(std::string_view expression, const TIfContext& context);

}  // namespace source
