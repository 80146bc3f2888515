#include "foundation/expr_evaluator.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/string_utils.h"

namespace foundation {

namespace {

struct Value {
  bool is_int = true;
  std::int64_t i = 0;
  double r = 0;
  double Real() const { return is_int ? static_cast<double>(i) : r; }
  static Value Int(std::int64_t v) { return {true, v, 0}; }
  static Value Float(double v) { return {false, 0, v}; }
};

struct Failure {};

class Evaluator {
 public:
  explicit Evaluator(std::string_view text) : s_(text) {}

  Value Run() {
    Value v = Expression();
    Skip();
    if (pos_ != s_.size()) throw Failure{};
    return v;
  }

 private:
  static constexpr int kMaxDepth = 200;  // nesting in untrusted text stays off the stack limit

  void Skip() {
    while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= ' ') ++pos_;
  }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // The word at the cursor (letters), without moving.
  std::string_view PeekWord() {
    Skip();
    std::size_t e = pos_;
    while (e < s_.size() && (IsLetter(s_[e]) || IsDigit(s_[e]))) ++e;
    if (pos_ < s_.size() && IsLetter(s_[pos_])) return s_.substr(pos_, e - pos_);
    return {};
  }
  bool TakeWord(std::string_view word) {
    if (!SameText(PeekWord(), word)) return false;
    pos_ += word.size();
    return true;
  }
  bool TakeChar(char c) {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  static std::int64_t NeedInt(const Value& v) {
    if (!v.is_int) throw Failure{};
    return v.i;
  }

  static Value Add(const Value& a, const Value& b, int sign) {
    if (a.is_int && b.is_int) {
      std::int64_t r = 0;
      const bool overflow = sign > 0 ? __builtin_add_overflow(a.i, b.i, &r) : __builtin_sub_overflow(a.i, b.i, &r);
      if (!overflow) return Value::Int(r);
    }
    return Value::Float(sign > 0 ? a.Real() + b.Real() : a.Real() - b.Real());
  }

  static Value Mul(const Value& a, const Value& b) {
    if (a.is_int && b.is_int) {
      std::int64_t r = 0;
      if (!__builtin_mul_overflow(a.i, b.i, &r)) return Value::Int(r);
    }
    return Value::Float(a.Real() * b.Real());
  }

  static Value Negate(const Value& v) {
    if (v.is_int && v.i != INT64_MIN) return Value::Int(-v.i);
    return Value::Float(-v.Real());
  }

  Value Expression() {
    if (++depth_ > kMaxDepth) throw Failure{};
    Value v = Term();
    for (;;) {
      if (TakeChar('+')) {
        v = Add(v, Term(), 1);
      } else if (TakeChar('-')) {
        v = Add(v, Term(), -1);
      } else if (TakeWord("or")) {
        v = Value::Int(NeedInt(v) | NeedInt(Term()));
      } else if (TakeWord("xor")) {
        v = Value::Int(NeedInt(v) ^ NeedInt(Term()));
      } else {
        break;
      }
    }
    --depth_;
    return v;
  }

  Value Term() {
    Value v = Factor();
    for (;;) {
      if (TakeChar('*')) {
        v = Mul(v, Factor());
      } else if (TakeChar('/')) {
        v = Value::Float(v.Real() / Factor().Real());
      } else if (TakeWord("div")) {
        const std::int64_t b = NeedInt(Factor());
        const std::int64_t a = NeedInt(v);
        if (b == 0) throw Failure{};
        v = (a == INT64_MIN && b == -1) ? Value::Float(-static_cast<double>(a)) : Value::Int(a / b);
      } else if (TakeWord("mod")) {
        const std::int64_t b = NeedInt(Factor());
        const std::int64_t a = NeedInt(v);
        if (b == 0) throw Failure{};
        v = Value::Int(b == -1 ? 0 : a % b);
      } else if (TakeWord("shl")) {
        const std::int64_t b = NeedInt(Factor());
        v = Value::Int(static_cast<std::int64_t>(static_cast<std::uint64_t>(NeedInt(v)) << (b & 63)));
      } else if (TakeWord("shr")) {
        const std::int64_t b = NeedInt(Factor());
        v = Value::Int(static_cast<std::int64_t>(static_cast<std::uint64_t>(NeedInt(v)) >> (b & 63)));
      } else if (TakeWord("and")) {
        v = Value::Int(NeedInt(v) & NeedInt(Factor()));
      } else {
        break;
      }
    }
    return v;
  }

  Value Factor() {
    if (++depth_ > kMaxDepth) throw Failure{};
    Value v;
    if (TakeChar('(')) {
      v = Expression();
      if (!TakeChar(')')) throw Failure{};
    } else if (TakeChar('+')) {
      v = Factor();
    } else if (TakeChar('-')) {
      v = Negate(Factor());
    } else if (TakeWord("not")) {
      v = Value::Int(~NeedInt(Factor()));
    } else {
      v = Number();
    }
    --depth_;
    return v;
  }

  Value Number() {
    Skip();
    if (pos_ < s_.size() && s_[pos_] == '$') {
      const std::size_t start = ++pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (pos_ == start || pos_ - start > 16) throw Failure{};
      std::uint64_t u = 0;
      std::from_chars(s_.data() + start, s_.data() + pos_, u, 16);
      return Value::Int(static_cast<std::int64_t>(u));
    }
    const std::size_t start = pos_;
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    if (pos_ == start) throw Failure{};
    bool real = false;
    // "1..2" is a range, not a real: a "." must be followed by a digit.
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && IsDigit(s_[pos_ + 1])) {
      real = true;
      ++pos_;
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      std::size_t e = pos_ + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      if (e < s_.size() && IsDigit(s_[e])) {
        real = true;
        pos_ = e;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
      }
    }
    const std::string digits(s_.substr(start, pos_ - start));
    if (!real) {
      std::int64_t v = 0;
      const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
      if (r.ec == std::errc()) return Value::Int(v);
    }
    return Value::Float(std::strtod(digits.c_str(), nullptr));
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Delphi's FloatToStr form: 15 significant digits, exponent without "+" and
// leading zeros.
std::string RealText(double v) {
  if (std::isnan(v)) return "NAN";  // the sign of a NaN means nothing
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string t = buf;
  const std::size_t e = t.find('E');
  if (e == std::string::npos) return t;
  std::string mantissa = t.substr(0, e);
  std::string exponent = t.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-') sign = "-";
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + sign + exponent;
}

}  // namespace

std::string EvaluateExprAsText(std::string_view text, bool& failed) {
  failed = false;
  try {
    const Value v = Evaluator(text).Run();
    std::string r = v.is_int ? std::to_string(v.i) : RealText(v.r);
    for (char& c : r)
      if (c == ',') c = '.';
    return r;
  } catch (const Failure&) {
    failed = true;
    return std::string();
  }
}

}  // namespace foundation
