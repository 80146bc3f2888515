/*
 * Evaluates a conditional expression by recursive descent over a token list made up front.
 * EvaluateIfExpression builds an Evaluator, which splits the whole text into tokens, and Run then
 * walks them through Expression, Simple, Term and Factor, loosest operators first, computing
 * values while parsing. These steps share the cursor pos_, which only moves forward. Names are
 * answered by the callbacks of the context. A failure at any depth throws EvalFailure, which the
 * entry function turns into nullopt.
 */
#include "source/if_expression.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "source/text_compare.h"
#include "source/tokenizer.h"

namespace source {
namespace {

// Not derived from std::exception, so EvaluateIfExpression needs a catch clause of its own for it.
struct EvalFailure {};

// Good for one Run, as pos_ is never rewound. The context is held by reference and must outlive
// the object.
class Evaluator {
 public:
  Evaluator(std::string_view text, const TIfContext& ctx) : ctx_(ctx) {
    tokenizer_.Reset(text);
    // Most conditions are a few tokens ("CompilerVersion >= 33"): one block.
    tokens_.reserve(kUsualTokens);
    // Comments are dropped here so that no parsing step has to skip them. The end token is stored
    // too, which gives Peek something to return after the last real token.
    for (;;) {
      TToken t = tokenizer_.Next();
      if (t.Kind == TLexKind::kComment || t.Kind == TLexKind::kLineComment) continue;
      tokens_.push_back(t);
      if (t.Kind == TLexKind::kEof) break;
    }
  }

  TIfValue Run() {
    TIfValue v = Expression();
    // Tokens left over are a failure: 1 = 1 = 1 stops here at the second =, since Expression takes
    // one relation at most.
    if (Peek().Kind != TLexKind::kEof) throw EvalFailure{};
    return v;
  }

 private:
  const TToken& Peek() const { return tokens_[pos_]; }
  TToken Take() {
    TToken t = tokens_[pos_];
    // The end token is never passed, so pos_ stays a valid index however often Take is called.
    if (t.Kind != TLexKind::kEof) ++pos_;
    return t;
  }
  bool IsWord(std::string_view w) const {
    return Peek().Kind == TLexKind::kIdentifier && SameTextAscii(Peek().Text, w);
  }
  bool IsSymbol(std::string_view s) const {
    return Peek().Kind != TLexKind::kIdentifier && Peek().Kind != TLexKind::kString &&
           Peek().Text == s;
  }
  void Expect(std::string_view s) {
    if (!IsSymbol(s)) throw EvalFailure{};
    Take();
  }

  static double Num(const TIfValue& v) {
    if (v.kind != TIfValue::Kind::kNumber) throw EvalFailure{};
    return v.number;
  }
  static bool Bool(const TIfValue& v) {
    if (v.kind != TIfValue::Kind::kBoolean) throw EvalFailure{};
    return v.boolean;
  }
  static TIfValue MakeNum(double d) { return TIfValue{TIfValue::Kind::kNumber, d, false, {}}; }
  static TIfValue MakeBool(bool b) { return TIfValue{TIfValue::Kind::kBoolean, 0, b, {}}; }
  // Integers travel as doubles, so those beyond 2^53 may already be rounded. A fraction fails
  // instead of being cut off: in 7 / 2 div 1 the left side is 3.5 and stops here.
  static int64_t Int(const TIfValue& v) {
    double d = Num(v);
    if (d != std::floor(d)) throw EvalFailure{};
    return static_cast<int64_t>(d);
  }

  TIfValue Expression() {
    TIfValue left = Simple();
    static constexpr std::string_view kRelations[] = {"=", "<>", "<", ">", "<=", ">="};
    // IsSymbol compares the whole token, so trying < before <= cannot match half an operator.
    for (std::string_view op : kRelations) {
      if (IsSymbol(op)) {
        Take();
        TIfValue right = Simple();
        return MakeBool(Compare(left, right, op));
      }
    }
    return left;
  }

  // Reduces each kind to a sign in c: False sorts before True, and strings compare with letter
  // case significant. Mixed kinds fail. An operator not tested for falls through to >=, so a new
  // relation needs its own line here.
  static bool Compare(const TIfValue& a, const TIfValue& b, std::string_view op) {
    int c;
    if (a.kind != b.kind) throw EvalFailure{};
    if (a.kind == TIfValue::Kind::kNumber) c = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    else if (a.kind == TIfValue::Kind::kBoolean) c = int(a.boolean) - int(b.boolean);
    else c = a.text.compare(b.text);
    if (op == "=") return c == 0;
    if (op == "<>") return c != 0;
    if (op == "<") return c < 0;
    if (op == ">") return c > 0;
    if (op == "<=") return c <= 0;
    return c >= 0;
  }

  // The loop groups operators from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
  TIfValue Simple() {
    TIfValue v = Term();
    for (;;) {
      if (IsSymbol("+")) {
        Take();
        TIfValue r = Term();
        if (v.kind == TIfValue::Kind::kString && r.kind == TIfValue::Kind::kString) v.text += r.text;
        else v = MakeNum(Num(v) + Num(r));
      } else if (IsSymbol("-")) {
        Take();
        v = MakeNum(Num(v) - Num(Term()));
      } else if (IsWord("or")) {
        Take();
        // The right side is evaluated first, so nothing is short-circuited: True or X fails when X
        // is unknown. The left operand's kind picks the logical or the bitwise form and the right
        // one must match: 5 or 2 is 7, 5 or True fails.
        TIfValue r = Term();
        v = v.kind == TIfValue::Kind::kBoolean ? MakeBool(Bool(v) || Bool(r))
                                               : MakeNum(double(Int(v) | Int(r)));
      } else if (IsWord("xor")) {
        Take();
        TIfValue r = Term();
        v = v.kind == TIfValue::Kind::kBoolean ? MakeBool(Bool(v) != Bool(r))
                                               : MakeNum(double(Int(v) ^ Int(r)));
      } else {
        return v;
      }
    }
  }

  TIfValue Term() {
    TIfValue v = Factor();
    for (;;) {
      if (IsSymbol("*")) {
        Take();
        v = MakeNum(Num(v) * Num(Factor()));
      } else if (IsSymbol("/")) {
        Take();
        double d = Num(Factor());
        if (d == 0) throw EvalFailure{};
        v = MakeNum(Num(v) / d);
      } else if (IsWord("div") || IsWord("mod")) {
        // Read before Take, while the operator is still the current token.
        bool is_div = IsWord("div");
        Take();
        int64_t d = Int(Factor());
        // Integer division by zero is undefined in C++. Quotients truncate toward zero: -7 div 2
        // is -3 and -7 mod 2 is -1.
        if (d == 0) throw EvalFailure{};
        v = MakeNum(double(is_div ? Int(v) / d : Int(v) % d));
      } else if (IsWord("and")) {
        // Binds as tightly as *, so relations beside it need parentheses: A >= 33 and B = 1
        // computes 33 and B first, then fails on the second relation.
        Take();
        TIfValue r = Factor();
        v = v.kind == TIfValue::Kind::kBoolean ? MakeBool(Bool(v) && Bool(r))
                                               : MakeNum(double(Int(v) & Int(r)));
      } else if (IsWord("shl") || IsWord("shr")) {
        bool left = IsWord("shl");
        Take();
        int64_t n = Int(Factor());
        // C++ leaves a 64-bit shift undefined for counts outside 0 to 63.
        if (n < 0 || n > 63) throw EvalFailure{};
        v = MakeNum(double(left ? (Int(v) << n) : (Int(v) >> n)));
      } else {
        return v;
      }
    }
  }

  // The name inside Defined( ), Declared( ) or SizeOf( ), dotted names allowed.
  std::string ParenthesizedName() {
    Expect("(");
    std::string name;
    while (Peek().Kind == TLexKind::kIdentifier || IsSymbol(".")) name += Take().Text;
    Expect(")");
    if (name.empty()) throw EvalFailure{};
    return name;
  }

  // Each nested factor is a few frames deeper; a condition nested deeper
  // than any real one fails to evaluate instead of running off the stack.
  struct TDepth {
    // When this throws, the destructor does not run and depth_ stays raised; that no longer
    // matters, as the failure ends the evaluation.
    explicit TDepth(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth) throw EvalFailure{};
    }
    ~TDepth() { --depth_; }
    int& depth_;
  };
  static constexpr int kMaxDepth = 256;

  TIfValue Factor() {
    const TDepth depth(depth_);
    // The reference survives Take: tokens_ does not grow after the constructor, only pos_ moves.
    const TToken& t = Peek();
    if (IsWord("not")) {
      Take();
      // The operand is one factor, so not A and B means (not A) and B. On a number all bits flip:
      // not 0 is -1.
      TIfValue v = Factor();
      return v.kind == TIfValue::Kind::kBoolean ? MakeBool(!v.boolean) : MakeNum(double(~Int(v)));
    }
    if (IsSymbol("-")) {
      Take();
      return MakeNum(-Num(Factor()));
    }
    if (IsSymbol("+")) {
      Take();
      return MakeNum(Num(Factor()));
    }
    if (IsSymbol("(")) {
      Take();
      TIfValue v = Expression();
      Expect(")");
      return v;
    }
    if (t.Kind == TLexKind::kInteger || t.Kind == TLexKind::kReal) {
      const bool integer = t.Kind == TLexKind::kInteger;
      std::string text(Take().Text);
      // Digit separators must go first, since number parsing would stop at one: 1_000 becomes
      // 1000.
      std::erase(text, '_');
      return MakeNum(integer ? IntegerValue(text) : std::stod(text));
    }
    if (t.Kind == TLexKind::kString) {
      std::string_view raw = Take().Text;
      if (raw.size() < 2 || raw.front() != '\'' || raw.back() != '\'') throw EvalFailure{};
      TIfValue v;
      v.kind = TIfValue::Kind::kString;
      for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '\'') ++i;  // '' stands for one quote
        v.text += raw[i];
      }
      return v;
    }
    if (t.Kind == TLexKind::kIdentifier) {
      std::string name(Take().Text);
      if (SameTextAscii(name, "Defined")) {
        std::string s = ParenthesizedName();
        // A callback that is not set counts as false for Defined and Declared, but makes SizeOf
        // and plain identifiers fail.
        return MakeBool(ctx_.defined && ctx_.defined(s));
      }
      if (SameTextAscii(name, "Declared")) {
        std::string s = ParenthesizedName();
        return MakeBool(ctx_.declared && ctx_.declared(s));
      }
      if (SameTextAscii(name, "SizeOf")) {
        std::string s = ParenthesizedName();
        auto size = ctx_.size_of ? ctx_.size_of(s) : std::nullopt;
        if (!size) throw EvalFailure{};
        return MakeNum(*size);
      }
      if (SameTextAscii(name, "True")) return MakeBool(true);
      if (SameTextAscii(name, "False")) return MakeBool(false);
      // Only the last part is looked up, so System.CompilerVersion asks for CompilerVersion.
      while (IsSymbol(".")) {  // unit-qualified: System.CompilerVersion
        Take();
        if (Peek().Kind != TLexKind::kIdentifier) throw EvalFailure{};
        name = std::string(Take().Text);
      }
      auto v = ctx_.identifier ? ctx_.identifier(name) : std::nullopt;
      if (!v) throw EvalFailure{};
      return *v;
    }
    throw EvalFailure{};
  }

  // An integer token's digits (decimal, $hex or %binary) as a number, as
  // stod and stoll give it, without their trip through the locale.
  static double IntegerValue(std::string_view digits) {
    const char* const last = digits.data() + digits.size();
    if (digits[0] == '$' || digits[0] == '%') {
      std::int64_t v = 0;
      // The value must fit a signed 64-bit integer: $7FFFFFFFFFFFFFFF is accepted,
      // $8000000000000000 fails. A prefix with no digit after it fails as well.
      const auto r = std::from_chars(digits.data() + 1, last, v, digits[0] == '$' ? 16 : 2);
      if (r.ec != std::errc{}) throw EvalFailure{};
      return static_cast<double>(v);
    }
    double v = 0;
    if (std::from_chars(digits.data(), last, v).ec != std::errc{}) throw EvalFailure{};
    return v;
  }

  static constexpr std::size_t kUsualTokens = 8;
  const TIfContext& ctx_;
  TUTF8Tokenizer tokenizer_;
  std::vector<TToken> tokens_;
  std::size_t pos_ = 0;
  int depth_ = 0;  // factors now open
};

}  // namespace

std::optional<TIfValue> EvaluateIfExpression(std::string_view expression, const TIfContext& context) {
  try {
    Evaluator e(expression, context);
    return e.Run();
  } catch (const EvalFailure&) {
    return std::nullopt;
  } catch (const std::exception&) {  // a real number out of range in stod
    return std::nullopt;
  }
}

std::optional<bool> EvaluateIfCondition(std::string_view expression, const TIfContext& context) {
  auto v = EvaluateIfExpression(expression, context);
  // A number is no truth value: the condition 1 gives nullopt.
  if (!v || v->kind != TIfValue::Kind::kBoolean) return std::nullopt;
  return v->boolean;
}

}  // namespace source
