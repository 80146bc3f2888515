/*
 * Fills a property table from the PropertyGroup elements of a project and evaluates the conditions
 * that decide which of them count. EvaluatePropertyGroups registers the names the file defines,
 * then walks the groups in order, so that each stored value is visible to the conditions and
 * references after it. Conditions go to a parser that computes its result while reading, without
 * building a tree. Both paths share Expand, but a condition reads unknown names as empty where a
 * property value may keep them. An unreadable condition travels up as nullopt and turns into false
 * only in ConditionHolds.
 */
#include "options/msbuild_evaluator.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/options_error.h"
#include "options/variable_refs.h"

namespace options {
namespace {

// Both containers of TMsBuildProperties are keyed through this; a lookup that bypassed it would
// miss "Config", which is stored as "config".
std::string Key(std::string_view name) { return foundation::LowerCase(name); }

// Also marks where a keyword in a condition ends, so adding a character here changes both
// reference expansion and parsing.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

void TMsBuildProperties::Set(std::string_view name, std::string value, bool global) {
  TEntry& e = values_[Key(name)];
  if (e.global && !global) return;  // the file cannot overwrite a global property
  e.value = std::move(value);
  // The flag only ever turns on: setting a global property again as global replaces its value and
  // keeps it protected.
  e.global = e.global || global;
}

// nullptr tells an unset property from one set to empty, a difference Get drops. The pointer leads
// into the map, so a later Set of the same name changes the text behind it.
const std::string* TMsBuildProperties::Find(std::string_view name) const {
  auto it = values_.find(Key(name));
  return it == values_.end() ? nullptr : &it->second.value;
}

std::string TMsBuildProperties::Get(std::string_view name) const {
  const std::string* v = Find(name);
  return v ? *v : std::string();
}

bool TMsBuildProperties::IsGlobal(std::string_view name) const {
  auto it = values_.find(Key(name));
  return it != values_.end() && it->second.global;
}

void TMsBuildProperties::AddFileProperty(std::string_view name) { file_properties_.insert(Key(name)); }

// A nullopt from the callback leaves the reference as written. With Config set to "Debug",
// "$(Config);$(BDS)" becomes "Debug;$(BDS)" when the file never defines BDS, and "Debug;" when it
// does or when keep_unknown is false.
std::string TMsBuildProperties::Expand(std::string_view text, bool keep_unknown) const {
  return ReplaceVariableRefs(text, [&](std::string_view name) -> std::optional<std::string> {
    bool plain = !name.empty();
    for (char c : name) plain = plain && IsNameChar(c);
    if (!plain) return std::nullopt;  // property functions stay as written
    if (const std::string* value = Find(name)) return *value;
    if (keep_unknown && !file_properties_.count(Key(name))) return std::nullopt;  // outside variables
    return std::string();
  });
}

namespace {

// Recursive-descent reader of MSBuild conditions.
class TConditionParser {
 public:
  TConditionParser(std::string_view text, const TMsBuildProperties& props, std::string_view base)
      : text_(text), props_(props), base_(base) {}

  // Text left over after a complete expression makes the whole condition unreadable: 'a'=='a' 'b'
  // gives nullopt, not true.
  std::optional<bool> Parse() {
    std::optional<bool> v = Or();
    SkipBlanks();
    if (!v || pos_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  struct TValue {
    std::string text;
    std::optional<bool> boolean;  // set for a comparison, a function or a "not"
  };

  void SkipBlanks() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') ++pos_;
  }
  // Matches whole words only, so "or" is not found at the start of "order". pos_ moves past the
  // word only on a match.
  bool Word(std::string_view word) {
    SkipBlanks();
    if (pos_ + word.size() > text_.size() || !foundation::SameText(text_.substr(pos_, word.size()), word))
      return false;
    if (pos_ + word.size() < text_.size() && IsNameChar(text_[pos_ + word.size()])) return false;
    pos_ += word.size();
    return true;
  }
  // pos_ never exceeds the text size, which substr needs in order not to throw; at the end the
  // view is empty and the match fails.
  bool Symbol(std::string_view symbol) {
    SkipBlanks();
    if (text_.substr(pos_, symbol.size()) != symbol) return false;
    pos_ += symbol.size();
    return true;
  }
  static std::optional<bool> AsBool(const TValue& v) {
    if (v.boolean) return v.boolean;
    if (foundation::SameText(v.text, "true")) return true;
    if (foundation::SameText(v.text, "false")) return false;
    return std::nullopt;
  }

  // Nesting bound: a condition in a damaged or hostile file must not run
  // the parser off the stack. Real conditions nest two or three deep.
  static constexpr int kMaxDepth = 200;
  // Counts down again on every return path, nullopt included. A parenthesis passes through both Or
  // and Not and so costs two levels: 99 nested parentheses are read, 100 are refused.
  struct TDepth {
    int& depth;
    explicit TDepth(int& d) : depth(d) { ++depth; }
    ~TDepth() { --depth; }
    bool TooDeep() const { return depth > kMaxDepth; }
  };

  // The right side is parsed even when the left is already true, because pos_ must move past it;
  // if it is unreadable, so is the whole. Calling And for each side makes "and" bind tighter:
  // "true or false and false" is true.
  std::optional<bool> Or() {
    const TDepth level(depth_);
    if (level.TooDeep()) return std::nullopt;
    std::optional<bool> left = And();
    while (left && Word("or")) {
      std::optional<bool> right = And();
      if (!right) return std::nullopt;
      left = *left || *right;
    }
    return left;
  }
  std::optional<bool> And() {
    std::optional<bool> left = Not();
    while (left && Word("and")) {
      std::optional<bool> right = Not();
      if (!right) return std::nullopt;
      left = *left && *right;
    }
    return left;
  }
  std::optional<bool> Not() {
    const TDepth level(depth_);
    if (level.TooDeep()) return std::nullopt;
    SkipBlanks();
    // The negation covers a whole comparison: !'a'=='b' means !('a'=='b') and is true.
    if (pos_ < text_.size() && text_[pos_] == '!' && text_.substr(pos_, 2) != "!=") {
      ++pos_;
      std::optional<bool> v = Not();
      if (!v) return std::nullopt;
      return !*v;
    }
    return Comparison();
  }
  std::optional<bool> Comparison() {
    std::optional<TValue> left = Operand();
    if (!left) return std::nullopt;
    // The two-character operators must come first: with "<" tried before "<=", "1<=2" would leave
    // "=2", which no operand can start with.
    for (std::string_view op : {"==", "!=", "<=", ">=", "<", ">"}) {
      if (!Symbol(op)) continue;
      std::optional<TValue> right = Operand();
      if (!right) return std::nullopt;
      if (op == "==") return foundation::SameText(left->text, right->text);
      if (op == "!=") return !foundation::SameText(left->text, right->text);
      char* end_l = nullptr;
      char* end_r = nullptr;
      const double a = std::strtod(left->text.c_str(), &end_l);
      const double b = std::strtod(right->text.c_str(), &end_r);
      // Both texts must be numbers to their last character, so "10a" is unreadable. Empty text
      // needs its own test, since strtod stops at once on the terminator and *end is 0 there too.
      if (left->text.empty() || right->text.empty() || *end_l || *end_r) return std::nullopt;
      if (op == "<=") return a <= b;
      if (op == ">=") return a >= b;
      if (op == "<") return a < b;
      return a > b;
    }
    return AsBool(*left);
  }
  std::optional<TValue> Operand() {
    SkipBlanks();
    if (pos_ >= text_.size()) return std::nullopt;
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      std::optional<bool> v = Or();
      if (!v || !Symbol(")")) return std::nullopt;
      // The text is filled in as well, so that a parenthesised result can be compared with 'true'
      // or 'false'.
      return TValue{*v ? "true" : "false", v};
    }
    if (c == '\'') {
      // The closing quote is sought before expansion, so a quote inside a property's value cannot
      // end the string.
      const std::size_t close = text_.find('\'', pos_ + 1);
      if (close == std::string_view::npos) return std::nullopt;
      TValue v{props_.Expand(text_.substr(pos_ + 1, close - pos_ - 1), false), std::nullopt};
      pos_ = close + 1;
      return v;
    }
    if (c == '$' && text_.substr(pos_, 2) == "$(") {
      const std::size_t close = text_.find(')', pos_);
      if (close == std::string_view::npos) return std::nullopt;
      TValue v{props_.Expand(text_.substr(pos_, close - pos_ + 1), false), std::nullopt};
      pos_ = close + 1;
      return v;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (IsNameChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
    if (pos_ == start) return std::nullopt;
    const std::string_view word = text_.substr(start, pos_ - start);
    if (Symbol("(")) return Function(word);
    return TValue{std::string(word), std::nullopt};
  }
  // An unknown function gives nullopt instead of false because a "!" in front would turn false
  // into true.
  std::optional<TValue> Function(std::string_view name) {
    std::optional<TValue> arg = Operand();
    if (!arg || !Symbol(")")) return std::nullopt;
    bool result = false;
    if (foundation::SameText(name, "Exists")) {
      const std::string path = foundation::NormalizePath(arg->text);
      const std::string full =
          foundation::IsAbsolutePath(path) ? path : foundation::CombinePathCanonical(base_, path);
      result = !path.empty() && foundation::FindFileCaseInsensitive(full).has_value();
    } else if (foundation::SameText(name, "HasTrailingSlash")) {
      result = !arg->text.empty() && (arg->text.back() == '\\' || arg->text.back() == '/');
    } else {
      return std::nullopt;
    }
    return TValue{result ? "true" : "false", result};
  }

  std::string_view text_;
  const TMsBuildProperties& props_;
  std::string_view base_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

bool ConditionHolds(const pugi::xml_node& node, const TMsBuildProperties& props, std::string_view base) {
  const pugi::xml_attribute cond = node.attribute("Condition");
  if (!cond) return true;
  return EvaluateMsBuildCondition(cond.value(), props, base).value_or(false);
}

}  // namespace

std::optional<bool> EvaluateMsBuildCondition(std::string_view condition, const TMsBuildProperties& props,
                                             std::string_view base_folder) {
  // Without this test the parser would find no operand in a blank condition and call it
  // unreadable.
  if (foundation::Trim(condition).empty()) return true;
  return TConditionParser(condition, props, base_folder).Parse();
}

void EvaluatePropertyGroups(const pugi::xml_node& project, TMsBuildProperties& props, std::string_view base_folder) {
  // All names must be known before the first value is expanded, so that a reference to a property
  // defined further down reads as empty. Conditions are ignored here: a name in a skipped group
  // counts too.
  for (pugi::xml_node group : project.children("PropertyGroup"))
    for (pugi::xml_node p : group.children())
      if (p.type() == pugi::node_element) props.AddFileProperty(p.name());
  for (pugi::xml_node group : project.children("PropertyGroup")) {
    if (!ConditionHolds(group, props, base_folder)) continue;
    for (pugi::xml_node p : group.children()) {
      if (p.type() != pugi::node_element || !ConditionHolds(p, props, base_folder)) continue;
      // Expanded before Set, so a property can extend itself: with X as "a", "$(X);b" gives "a;b".
      // Doubling from one character reaches 1048575 after 19 rounds and still fits; the 20th gives
      // 2097151 and throws before it is stored.
      std::string value = props.Expand(p.child_value());
      // Each "<X>$(X);$(X)</X>" doubles X: a damaged file must not exhaust memory.
      if (value.size() > kMaxPropertyLength)
        throw OwnError("Property " + std::string(p.name()) + " grows beyond " + std::to_string(kMaxPropertyLength) +
                       " characters");
      props.Set(p.name(), std::move(value));
    }
  }
}

}  // namespace options
