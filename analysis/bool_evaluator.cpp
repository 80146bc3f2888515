/*
 * Reduces a list of words in place until one is left. EvaluateBoolWords splits the text at blanks,
 * resolves each not, then lets ApplyBinary resolve the and operators and after them or and xor.
 * Each step replaces an operator and its operands by the word True or False, so later steps see
 * plain operands again.
 */
#include "analysis/bool_evaluator.h"

#include <string>
#include <vector>

#include "foundation/string_utils.h"

namespace analysis {

namespace {

bool IsOperand(const std::string& w) {
  return foundation::SameText(w, "True") || foundation::SameText(w, "False");
}

bool IsTrue(const std::string& w) { return foundation::SameText(w, "True"); }

const char* BoolWord(bool v) { return v ? "True" : "False"; }

// Applies the binary operators of one rank, from the last word to the first.
bool ApplyBinary(std::vector<std::string>& words, bool and_rank) {
  // Going from the end makes equal ranks group to the right: "True xor True or True" first becomes
  // "True xor True" and then False.
  for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
    const std::string& w = words[static_cast<std::size_t>(i)];
    bool is_and = foundation::SameText(w, "and");
    bool is_or = foundation::SameText(w, "or");
    bool is_xor = foundation::SameText(w, "xor");
    if (and_rank ? !is_and : !(is_or || is_xor)) continue;
    if (i == 0 || i + 1 >= static_cast<int>(words.size())) return false;
    const std::string& left = words[static_cast<std::size_t>(i - 1)];
    const std::string& right = words[static_cast<std::size_t>(i + 1)];
    if (!IsOperand(left) || !IsOperand(right)) return false;
    bool a = IsTrue(left), b = IsTrue(right);
    bool r = is_and ? (a && b) : is_or ? (a || b) : (a != b);
    words[static_cast<std::size_t>(i - 1)] = BoolWord(r);
    words.erase(words.begin() + i, words.begin() + i + 2);
    --i;  // the result now stands at i - 1
  }
  return true;
}

}  // namespace

bool EvaluateBoolWords(std::string_view text, bool& value) {
  std::string trimmed = foundation::Trim(std::string(text));
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = trimmed.find(' ', start);
    words.push_back(trimmed.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  // From the end, so that a repeated not finds its operand resolved: "not not True" becomes "not
  // False", then True.
  for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
    if (!foundation::SameText(words[static_cast<std::size_t>(i)], "not")) continue;
    if (i + 1 >= static_cast<int>(words.size()) || !IsOperand(words[static_cast<std::size_t>(i + 1)])) return false;
    words[static_cast<std::size_t>(i)] = BoolWord(!IsTrue(words[static_cast<std::size_t>(i + 1)]));
    words.erase(words.begin() + i + 1);
  }
  if (!ApplyBinary(words, true) || !ApplyBinary(words, false)) return false;
  if (words.size() != 1) return false;
  // The caller's value is written on success only; a failed call leaves it as it was.
  value = IsTrue(words[0]);
  return true;
}

}  // namespace analysis
