// Building a module's expanded lines: one pass over its text and its
// include files (the module keeps and answers for them in source_module.cpp).
#include "source/source_module.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "source/bit_count.h"
#include "source/declaration_scan.h"
#include "source/text_compare.h"

namespace source {
namespace {

constexpr int kMaxIncludeDepth = 64;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The bytes that may open a comment or a string in code: code between them
// needs no look at each byte on its own.
constexpr std::array<bool, 256> kMayOpen = [] {
  std::array<bool, 256> t{};
  for (char c : {'{', '\'', '(', '/'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

// A text whose bytes from data on may be read up to data + readable, past
// the line's own end (the rest of the file): whole 16-byte blocks then serve
// the line's last bytes too.
struct TReadable {
  const char* data;
  std::size_t readable;
};

#if defined(__SSE2__)
// Bit k set when byte k of the block is blank (at or below ' ').
unsigned BlankMask(__m128i v) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(' ')), _mm_setzero_si128())));
}
unsigned LowMask(std::size_t bits) { return bits >= 16 ? 0xFFFFu : (1u << bits) - 1; }
#endif

// Replaces the non-blank bytes of [from, to) by blanks, leaving the blanks
// as they are.
void BlankNonBlanks(char* p, std::size_t from, std::size_t to) {
  std::size_t k = from;
#if defined(__SSE2__)
  for (; k + 16 <= to; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i blank = _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(' ')), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k),
                     _mm_or_si128(_mm_and_si128(blank, v), _mm_andnot_si128(blank, _mm_set1_epi8(' '))));
  }
#endif
  for (; k < to; ++k)
    if (!IsBlank(p[k])) p[k] = ' ';
}

// The length of p[0, n) without its trailing blanks; the `before` bytes
// ahead of p may be read too.
std::size_t TrimmedLength(const char* p, std::size_t n, [[maybe_unused]] std::size_t before) {
#if defined(__SSE2__)
  while (n >= 16) {
    const unsigned non_blank = ~BlankMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16))) & 0xFFFFu;
    if (non_blank != 0) return n - 16 + static_cast<std::size_t>(std::bit_width(non_blank));
    n -= 16;
  }
  if (n > 0 && before + n >= 16) {
    // One block ending at the rest's end; its first 16 - n bytes lie before p.
    const unsigned non_blank = ~BlankMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16))) & 0xFFFFu &
                               ~((1u << (16 - n)) - 1);
    return non_blank == 0 ? 0 : n - 16 + static_cast<std::size_t>(std::bit_width(non_blank));
  }
#endif
  while (n > 0 && IsBlank(p[n - 1])) --n;
  return n;
}

// The blanks that open [0, n): the indentation of a line.
std::size_t LeadingBlanks(TReadable t, std::size_t n) {
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k < n && k + 16 <= t.readable; k += 16) {
    const unsigned non_blank =
        ~BlankMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k))) & LowMask(n - k);
    if (non_blank != 0) return k + static_cast<std::size_t>(std::countr_zero(non_blank));
  }
  if (k >= n) return n;
#endif
  while (k < n && IsBlank(t.data[k])) ++k;
  return k;
}

// Non-blank bytes in [from, to).
std::size_t CountNonBlank(TReadable t, std::size_t from, std::size_t to) {
  std::size_t n = 0, k = from;
#if defined(__SSE2__)
  for (; k + 16 <= to; k += 16)  // blocks wholly in the range: no mask
    n += static_cast<std::size_t>(
        CountBits16(~BlankMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k))) & 0xFFFFu));
  for (; k < to && k + 16 <= t.readable; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k));
    n += static_cast<std::size_t>(CountBits16(~BlankMask(v) & LowMask(to - k)));
  }
  if (k >= to) return n;
#endif
  for (; k < to; ++k)
    if (!IsBlank(t.data[k])) ++n;
  return n;
}

// A stretch of code up to the first byte that may open a comment or a
// string (or the line's end), and its non-blank bytes.
struct TCodeSpan {
  std::size_t end, non_blank;
};
TCodeSpan ScanCode(TReadable t, std::size_t from, std::size_t n) {
  std::size_t count = 0, k = from;
#if defined(__SSE2__)
  // Blocks wholly in the line whose next byte may be read too: no masks.
  const std::size_t whole_end = t.readable > n ? n : (n > 0 ? n - 1 : 0);
  for (; k + 16 <= whole_end; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k + 1));
    const __m128i opens = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\''))),
        _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('(')), _mm_cmpeq_epi8(next, _mm_set1_epi8('*'))),
                     _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')), _mm_cmpeq_epi8(next, _mm_set1_epi8('/')))));
    const unsigned open = static_cast<unsigned>(_mm_movemask_epi8(opens));
    const unsigned non_blank = ~BlankMask(v) & 0xFFFFu;
    if (open != 0) {
      const int at = std::countr_zero(open);
      count += static_cast<std::size_t>(CountBits16(non_blank & ((1u << at) - 1)));
      return {k + static_cast<std::size_t>(at), count};
    }
    count += static_cast<std::size_t>(CountBits16(non_blank));
  }
  // The rest: a block may reach past the line's end or lack its next byte.
  for (; k < n && k + 16 <= t.readable; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k));
    __m128i opens = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
    __m128i paren = _mm_cmpeq_epi8(v, _mm_set1_epi8('(')), slash = _mm_cmpeq_epi8(v, _mm_set1_epi8('/'));
    if (k + 17 <= t.readable) {
      // "(" and "/" open only "(*" and "//": the byte after each decides, so
      // calls and divisions do not end the stretch. The line's last byte
      // is followed by its line end, which opens nothing.
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data + k + 1));
      paren = _mm_and_si128(paren, _mm_cmpeq_epi8(next, _mm_set1_epi8('*')));
      slash = _mm_and_si128(slash, _mm_cmpeq_epi8(next, _mm_set1_epi8('/')));
    }
    opens = _mm_or_si128(opens, _mm_or_si128(paren, slash));
    const unsigned in_line = LowMask(n - k);
    const unsigned open = static_cast<unsigned>(_mm_movemask_epi8(opens)) & in_line;
    const unsigned non_blank = ~BlankMask(v) & in_line;
    if (open != 0) {
      const int at = std::countr_zero(open);
      count += static_cast<std::size_t>(CountBits16(non_blank & ((1u << at) - 1)));
      return {k + static_cast<std::size_t>(at), count};
    }
    count += static_cast<std::size_t>(CountBits16(non_blank));
  }
  if (k >= n) return {n, count};
#endif
  for (; k < n; ++k) {
    const auto c = static_cast<unsigned char>(t.data[k]);
    if (kMayOpen[c]) break;
    count += c > ' ' ? 1 : 0;
  }
  return {k, count};
}

// Where the line from k on ends: its CR or LF, or the text's end. Most
// lines are short: one or two blocks find it.
std::size_t LineEnd(std::string_view t, std::size_t k) {
#if defined(__SSE2__)
  for (; k + 16 <= t.size(); k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + k));
    const unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')))));
    if (ends != 0) return k + static_cast<std::size_t>(std::countr_zero(ends));
  }
#endif
  for (; k < t.size(); ++k)
    if (t[k] == '\n' || t[k] == '\r') return k;
  return t.size();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Position of word in text as a whole word, ignoring ASCII case; npos if absent.
std::size_t FindWord(std::string_view text, std::string_view word) {
  if (word.empty() || word.size() > text.size()) return std::string_view::npos;
  // Most positions fail on the first letter, in either case.
  const char lower = FoldAscii(word[0]);
  const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (text[i] != lower && text[i] != upper) continue;
    if (!SameTextAscii(text.substr(i, word.size()), word)) continue;
    bool left = i == 0 || !IsWordChar(text[i - 1]);
    bool right = i + word.size() == text.size() || !IsWordChar(text[i + word.size()]);
    if (left && right) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// Builds the expanded lines of one module: a single pass over its text and
// its include files, tracking comments, strings and directives, that also
// classifies each line and writes the parse stream into text, with, for each
// line of the own file, where it starts there; the lines the stream holds
// changed are noted, to be kept after it.
class TModuleBuilder {
 public:
  using TChangedLine = TSourceModule::TChangedLine;
  // record: set for a load on a worker thread (see TLoadRecord).
  TModuleBuilder(TSourceModule& module, const TSourceLoadSettings& settings, std::string& text,
                 TLineStarts& own_starts, TLoadRecord* record)
      : m_(module),
        s_(settings),
        handler_(module.directive_handler_),
        text_(text),
        own_starts_(own_starts),
        record_(record) {}

  const std::vector<TChangedLine>& ChangedLines() const { return changed_; }
  // Their bytes with a line feed each.
  std::size_t ChangedBytes() const { return changed_bytes_; }

  void Run() {
    // The lookup points into this builder: it must not outlive it, also when
    // loading fails.
    struct LookupGuard {
      TDirectiveHandler* h;
      ~LookupGuard() {
        if (h) h->SetDeclarationLookup(nullptr);
      }
    } guard{handler_};
    if (handler_) {
      handler_->BeginModule();
      active_ = handler_->Active();
      m_.NoteTypeInfoSwitch(-1, handler_->SwitchState('M') == '+');
      m_.NoteScopedEnumsSwitch(-1, handler_->ScopedEnums());
      handler_->SetDeclarationLookup([this](std::string_view name, bool want_value) {
        // Only the lines before the directive's: the current one is still
        // being written.
        auto found = declarations_.Find(std::string_view(text_).substr(0, line_start_), name, want_value);
        if (!found) {
          // The modules loaded before are the parsing thread's to read.
          if (record_) record_->order_dependent = true;
          else if (s_.earlier_declarations) found = s_.earlier_declarations(name, want_value);
        }
        if (record_) record_->answers.push_back(found);
        return found;
      });
    }
    if (!record_) SetParseLineNumber(0);
    std::vector<std::string> chain{m_.files_[0]->Path()};
    ExpandFile(0, chain);
    if (handler_) handler_->EndModule(m_.files_[0]->Path());
    if (s_.progress && !record_) s_.progress(static_cast<int>(m_.lines_.size()), 0);
  }

 private:
  enum class Mode { kCode, kBrace, kParen };
  struct ScanState {
    Mode mode = Mode::kCode;
    bool in_directive = false;
    bool directive_started_active = true;
    std::string body;
    int32_t directive_line = 0;
    int directive_real_line = 0;
  };
  struct LineFlags {
    bool code = false, comment = false, inactive = false;
  };
  // An include directive of the line being built: the file named, where on
  // the line the directive ends, and the code that follows it there up to
  // the next include, which is read after the included lines.
  struct TPendingInclude {
    std::string name;
    std::size_t after = 0;
    std::string rest;
  };

  // The handler's state, kept here: it changes only at a directive, and
  // every stretch of a line asks.
  bool Active() const { return active_; }

  void ExpandFile(int file_index, std::vector<std::string>& chain) {
    const TSourceFile& file = *m_.files_[static_cast<std::size_t>(file_index)];
    ScanState st;
    std::vector<TPendingInclude> includes;
    // Every file here has its own text (only a built module's own file
    // shares one): the lines are walked in it, and a line's bytes may be
    // read on to the text's end.
    const std::string_view whole(file.Text());
    const std::size_t size = whole.size();
    may_start_run_ = true;
    // CR LF, LF or a lone CR ends a line; a last line without one counts.
    std::size_t start = 0;
    for (int real = 0; start < size; ++real) {
      const std::size_t end = LineEnd(whole, start);
      includes.clear();
      ProcessLine(whole.substr(start, end - start), size - start, file_index, real, file.Path(), st, includes);
      start = end + (end + 1 < size && whole[end] == '\r' && whole[end + 1] == '\n' ? 2 : 1);
      for (const TPendingInclude& include : includes) {
        Include(include.name, file, real, chain);
        if (!include.rest.empty()) AppendToLastLine(include.after, include.rest);
      }
      if (!includes.empty()) may_start_run_ = true;
    }
  }

  void Include(const std::string& name, const TSourceFile& from, int real_line,
               std::vector<std::string>& chain) {
    std::string path = FoundInclude(name, foundation::ExtractFilePath(from.Path()));
    // Only an error names the place.
    const auto where = [&] { return from.Path() + " row " + std::to_string(real_line + 1); };
    if (path.empty()) {
      if (s_.break_on_missing_include)
        throw foundation::EOwnHandledError("Include file \"" + name + "\" not found in module " + m_.name_ + " (" +
                                           where() + "); " + SearchedForInclude(name, from) +
                                           "; to parse on without it, set BreakOnMissingInc=0 in the [Parser] "
                                           "section of the project file");
      m_.Rare().files_not_found.push_back(name);
      return;
    }
    for (const std::string& open : chain)
      if (open == path)
        throw foundation::EOwnHandledError("Include file \"" + name + "\" includes itself in module " +
                                           m_.name_ + " (" + where() + ")");
    if (static_cast<int>(chain.size()) > kMaxIncludeDepth)
      throw foundation::EOwnHandledError("Include files nested too deeply in module " + m_.name_ +
                                         " (" + where() + ")");
    ISourceFile file = s_.include_cache ? s_.include_cache->Get(path) : LoadSourceFile(path);
    if (!file) {
      if (s_.break_on_missing_include)
        throw foundation::EOwnHandledError("Include file \"" + name + "\" not found in module " +
                                           m_.name_ + " (" + where() + ")");
      m_.Rare().files_not_found.push_back(name);
      return;
    }
    int index = FileIndexOf(file);
    chain.push_back(path);
    ExpandFile(index, chain);
    chain.pop_back();
  }

  int FileIndexOf(const ISourceFile& file) {
    for (std::size_t i = 0; i < m_.files_.size(); ++i)
      if (m_.files_[i]->Path() == file->Path()) return static_cast<int>(i);
    m_.files_.push_back(file);
    return static_cast<int>(m_.files_.size() - 1);
  }

  // FindInclude through the run's cache: the modules of a run include the
  // same files again and again, and each search asks the file system.
  std::string FoundInclude(const std::string& raw_name, const std::string& including_folder) {
    if (!s_.include_cache) return FindInclude(raw_name, including_folder);
    std::string key = including_folder + '\n' + m_.folder_ + '\n' + raw_name;
    if (auto path = s_.include_cache->FoundPath(key)) return *path;
    std::string path = FindInclude(raw_name, including_folder);
    s_.include_cache->NoteFoundPath(std::move(key), path);
    return path;
  }

  // The folders FindInclude tried for the name, for the message that it is
  // missing: a long library path by its first folders and a count.
  std::string SearchedForInclude(const std::string& raw_name, const TSourceFile& from) const {
    if (foundation::IsAbsolutePath(foundation::NormalizePath(raw_name))) return "the path is absolute";
    std::vector<std::string> folders;
    auto add = [&folders](const std::string& folder) {
      if (folder.empty()) return;
      const std::string f = foundation::IncludeTrailingPathDelimiter(folder);
      for (const std::string& have : folders)
        if (have == f) return;
      folders.push_back(f);
    };
    add(foundation::ExtractFilePath(from.Path()));
    add(m_.folder_);
    for (const std::string& folder : s_.include_path) add(folder);
    constexpr std::size_t kShown = 8;
    std::string text = "folders searched: ";
    for (std::size_t i = 0; i < folders.size() && i < kShown; ++i) text += (i ? ", " : "") + folders[i];
    if (folders.size() > kShown) text += " and " + std::to_string(folders.size() - kShown) + " more";
    return text;
  }

  // The including file's folder, the module's folder, then the include path;
  // the name as written, then with ".pas" when it has no extension.
  std::string FindInclude(const std::string& raw_name, const std::string& including_folder) {
    std::string name = foundation::NormalizePath(raw_name);
    std::vector<std::string> names{name};
    if (foundation::ExtractFileExt(name).empty()) names.push_back(name + ".pas");
    auto try_in = [&](const std::string& folder) -> std::string {
      for (const std::string& n : names) {
        std::string candidate = folder.empty() ? n : foundation::CombinePathCanonical(folder, n);
        if (auto found = foundation::FindRegularFileCaseInsensitive(candidate)) return *found;
      }
      return {};
    };
    if (foundation::IsAbsolutePath(name)) return try_in("");
    for (const std::string& folder : {including_folder, m_.folder_}) {
      if (folder.empty()) continue;
      if (auto p = try_in(folder); !p.empty()) return p;
    }
    for (const std::string& folder : s_.include_path) {
      if (folder.empty()) continue;
      if (auto p = try_in(folder); !p.empty()) return p;
    }
    return {};
  }

  // Whether the body starts with the upper-case word, in any case.
  static bool StartsWithWord(std::string_view body, std::string_view word) {
    if (body.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((body[i] & ~0x20) != word[i]) return false;
    return true;
  }

  // A list of one-letter switches ({$R-,M+}) or {$TYPEINFO ON}: only these
  // may change {$M}, and most directives are neither.
  static bool MayChangeTypeInfo(std::string_view body) {
    if (body.size() < 2) return false;
    if (body[1] == '+' || body[1] == '-') return true;
    return StartsWithWord(body, "TYPEINFO");
  }

  void FinishDirective(ScanState& st, int file_index, const std::string& file_path, LineFlags& flags,
                       std::vector<TPendingInclude>& includes) {
    st.in_directive = false;
    if (!handler_) return;
    bool was_active = handler_->Active();
    const bool may_switch_type_info = MayChangeTypeInfo(st.body);
    const char type_info = may_switch_type_info ? handler_->SwitchState('M') : '\0';
    const bool may_switch_scoped_enums = StartsWithWord(st.body, "SCOPEDENUMS");
    const bool scoped_enums = may_switch_scoped_enums && handler_->ScopedEnums();
    if (record_)
      record_->directives.push_back(TLoadRecord::TDirective{st.body, st.directive_line,
                                                            static_cast<int32_t>(m_.lines_.size()),
                                                            static_cast<int32_t>(file_index),
                                                            st.directive_real_line + 1});
    TDirectiveResult r = handler_->Process(st.body, MakeLocation(m_.module_index_, st.directive_line),
                                           file_path, st.directive_real_line + 1);
    active_ = handler_->Active();
    if (may_switch_type_info)
      if (const char now = handler_->SwitchState('M'); now != type_info)
        m_.NoteTypeInfoSwitch(st.directive_line, now == '+');
    if (may_switch_scoped_enums && handler_->ScopedEnums() != scoped_enums)
      m_.NoteScopedEnumsSwitch(st.directive_line, !scoped_enums);
    if (r.action == TDirectiveAction::kConditional || was_active) flags.comment = true;
    else flags.inactive = true;
    if (r.action == TDirectiveAction::kInclude) includes.push_back(TPendingInclude{r.argument, 0, {}});
    else if (r.action == TDirectiveAction::kResource) m_.AddResourceFile(r.argument, file_index);
  }

  // readable: the bytes from line.data() on that may be read (at least the
  // line's).
  // Inline: its one caller runs it once a line, and its frame is large.
  [[gnu::always_inline]] void ProcessLine(std::string_view line, std::size_t readable, int file_index,
                                          int real_line, const std::string& file_path, ScanState& st,
                                          std::vector<TPendingInclude>& includes) {
    const TReadable source{line.data(), readable};
    line_comment_at_ = std::string::npos;
    const auto expanded = static_cast<int32_t>(m_.lines_.size());
    // The line is written straight into the parse stream and blanked there,
    // with the line feed that follows it in the file in the same copy.
    line_start_ = text_.size();
    const std::size_t n = line.size();
    if (readable > n && line.data()[n] == '\n') {
      text_.append(line.data(), n + 1);
    } else {
      text_.append(line);
      text_ += '\n';
    }
    char* const out = text_.data() + line_start_;
    LineFlags flags;
    comment_ranges_.clear();
    int64_t code_chars = 0, comment_chars = 0;
    bool changed = false;
    auto blank = [&](std::size_t a, std::size_t b) {
      changed = true;
      std::fill(out + a, out + b, ' ');
    };
    auto comment_segment = [&](std::size_t a, std::size_t b) {
      if (Active()) {
        flags.comment = true;
        comment_ranges_.emplace_back(a, b);
        comment_chars += static_cast<int64_t>(CountNonBlank(source, a, b));
      } else {
        if (CountNonBlank(source, a, b)) flags.inactive = true;
        blank(a, b);
      }
    };
    // Code in [a, b) holding non_blank > 0 non-blank bytes; removed code
    // keeps its blanks, as a word holds none.
    auto code = [&](std::size_t a, std::size_t b, std::size_t non_blank) {
      if (Active()) {
        flags.code = true;
        code_chars += static_cast<int64_t>(non_blank);
      } else {
        flags.inactive = true;
        changed = true;
        BlankNonBlanks(out, a, b);
      }
    };
    std::size_t i = 0;
    std::size_t open_skip = 0;  // an opener just seen on this line
    while (i < n) {
      if (st.mode != Mode::kCode) {
        std::string_view closer = st.mode == Mode::kBrace ? "}" : "*)";
        std::size_t close = line.find(closer, i + open_skip);
        std::size_t end = close == std::string_view::npos ? n : close + closer.size();
        if (st.in_directive) {
          std::size_t body_from = i + open_skip;
          std::size_t body_to = close == std::string_view::npos ? n : close;
          st.body.append(line.substr(body_from, body_to - body_from));
          blank(i, end);
          if (close == std::string_view::npos) {
            st.body += ' ';
            if (st.directive_started_active) flags.comment = true;
            else flags.inactive = true;
          } else {
            st.mode = Mode::kCode;
            const std::size_t had = includes.size();
            FinishDirective(st, file_index, file_path, flags, includes);
            if (includes.size() > had) includes.back().after = end;
          }
          comment_chars += Active() ? static_cast<int64_t>(CountNonBlank(source, i, end)) : 0;
        } else {
          comment_segment(i, end);
          if (close != std::string_view::npos) st.mode = Mode::kCode;
        }
        open_skip = 0;
        i = end;
        continue;
      }
      // Code up to the next byte that may open a comment or a string.
      const TCodeSpan span = ScanCode(source, i, n);
      if (span.non_blank > 0) code(i, span.end, span.non_blank);
      i = span.end;
      if (i == n) break;
      const char c = line[i];
      const char d = i + 1 < n ? line[i + 1] : '\0';
      if (c == '{' || (c == '(' && d == '*')) {
        std::size_t open_len = c == '{' ? 1 : 2;
        st.mode = c == '{' ? Mode::kBrace : Mode::kParen;
        if (i + open_len < n && line[i + open_len] == '$') {
          st.in_directive = true;
          st.directive_started_active = Active();
          st.body.clear();
          st.directive_line = expanded;
          st.directive_real_line = real_line;
          open_skip = open_len + 1;
        } else {
          open_skip = open_len;
        }
        continue;
      }
      if (c == '/' && d == '/') {
        if (Active()) line_comment_at_ = line_start_ + i;
        comment_segment(i, n);
        break;
      }
      if (c != '\'') {  // a "(" or "/" of code
        code(i, i + 1, 1);
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      while (j < n) {
        if (line[j] == '\'') {
          if (j + 1 < n && line[j + 1] == '\'') {
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      if (Active()) {
        flags.code = true;
        code_chars += static_cast<int64_t>(CountNonBlank(source, i, j));
      } else {
        flags.inactive = true;
        blank(i, j);  // blanks inside the string too
      }
      i = j;
    }

    // By inactive, code, comment: removed parts rule, then code with or
    // without comments.
    using enum TCodeLineStatus;
    static constexpr TCodeLineStatus kStatusOf[8] = {stBlank,   stComment,     stCode,        stPartComment,
                                                     stInvalid, stPartInvalid, stPartInvalid, stPartInvalid};
    TCodeLineStatus status = kStatusOf[(flags.inactive ? 4 : 0) | (flags.code ? 2 : 0) | (flags.comment ? 1 : 0)];

    if (s_.suppressed_lines && !comment_ranges_.empty()) {
      if (auto sup = FindSuppression(line)) {
        if (flags.code)
          status = sup->whole ? TCodeLineStatus::stCodeSuppressed : TCodeLineStatus::stPartCodeSuppressed;
        m_.Rare().suppressions.emplace(expanded, std::move(*sup));
      }
    }

    if (flags.code) ++m_.code_lines_;
    if (flags.comment) ++m_.comment_lines_;
    m_.code_chars_ += code_chars;
    m_.comment_chars_ += comment_chars;

    const auto cap = [](int64_t n) { return static_cast<uint16_t>(std::min<int64_t>(n, 0xFFFF)); };
    // Lines of a file follow one another until an include comes between.
    if (may_start_run_) {
      may_start_run_ = false;
      const auto& line_runs = m_.line_runs_;
      if (line_runs.empty() || line_runs.back().file != file_index ||
          expanded - line_runs.back().expanded_first != real_line - line_runs.back().real_first) {
        m_.line_runs_.push_back({expanded, real_line, file_index});
        m_.tail_run_ = m_.line_runs_.back();
      }
      if (file_index == 0) {
        // A new stretch starts at the first line and after each include.
        const auto& runs = m_.own_runs_;
        if (runs.empty() || expanded - runs.back().expanded_first != real_line - runs.back().own_first)
          m_.own_runs_.push_back({real_line, expanded});
      }
    }
    const uint8_t kinds = static_cast<uint8_t>((flags.code ? TSourceModule::kLineHasCode : 0) |
                                               (flags.comment ? TSourceModule::kLineHasComment : 0));
    const auto status_kinds = static_cast<uint8_t>(static_cast<uint8_t>(status) | kinds << TSourceModule::kKindsShift);
    if (code_chars < TSourceModule::kLongLine && comment_chars < TSourceModule::kLongLine) {
      m_.lines_.push_back(TSourceModule::ExpandedLine{status_kinds, static_cast<uint8_t>(code_chars),
                                                      static_cast<uint8_t>(comment_chars)});
    } else {
      m_.Rare().long_lines.emplace(expanded, TSourceModule::LongLine{cap(code_chars), cap(comment_chars)});
      m_.lines_.push_back(TSourceModule::ExpandedLine{status_kinds, TSourceModule::kLongLine, TSourceModule::kLongLine});
    }
    if (!includes.empty() && CodeFollows(out, includes.front().after, n)) {
      changed = true;
      MoveCodeAfterIncludes(out, n, includes);
      // A line comment after the include went with the code moved.
      if (line_comment_at_ != std::string::npos && line_comment_at_ >= line_start_ + includes.front().after)
        line_comment_at_ = std::string::npos;
    }
    // Most lines end in a non-blank byte: nothing to trim.
    const std::size_t keep = n == 0 || !IsBlank(out[n - 1]) ? n : TrimmedLength(out, n, line_start_);
    if (flags.code) {
      // The line without its blanks at either end; unchanged, the stream
      // holds it as it is, and its trailing blanks were found just now.
      const std::size_t end = changed ? TrimmedLength(line.data(), n, 0) : keep;
      m_.code_line_length_ += static_cast<int64_t>(end - LeadingBlanks(source, end));
    }
    if (file_index == 0) {
      if (changed || keep < n) {
        changed_.push_back({own_starts_.PushLater(), line});
        changed_bytes_ += n + 1;
      } else {
        own_starts_.Push(static_cast<uint32_t>(line_start_));
      }
    }
    if (keep < n) {
      out[keep] = '\n';
      text_.resize(line_start_ + keep + 1);
    }
    line_start_ = text_.size();

    if (--lines_to_progress_ == 0) {
      lines_to_progress_ = kProgressLines;
      if (!record_) {
        SetParseLineNumber(expanded + 1);
        if (s_.progress) s_.progress(expanded + 1, 0);
      }
    }
  }

  // Code (not blanks or comments) in [from, n) of the line being built.
  bool CodeFollows(const char* out, std::size_t from, std::size_t n) const {
    for (std::size_t k = from; k < n; ++k) {
      if (IsBlank(out[k])) continue;
      const bool in_comment = std::any_of(comment_ranges_.begin(), comment_ranges_.end(),
                                          [k](const auto& r) { return k >= r.first && k < r.second; });
      if (!in_comment) return true;
    }
    return false;
  }

  // The included tokens stand where the directive does ("Version = {$I ver.inc};"):
  // what follows each include on the line is taken off it, to be read after
  // the included lines.
  static void MoveCodeAfterIncludes(char* out, std::size_t n, std::vector<TPendingInclude>& includes) {
    for (std::size_t k = 0; k < includes.size(); ++k) {
      const std::size_t from = std::min(includes[k].after, n);
      const std::size_t to = k + 1 < includes.size() ? std::min(includes[k + 1].after, n) : n;
      if (from >= to) continue;
      includes[k].rest.assign(out + from, to - from);
      if (Trimmed(includes[k].rest).empty()) includes[k].rest.clear();
      std::fill(out + from, out + to, ' ');
    }
  }

  // Puts code taken off an including line at the end of the stream's last
  // line (before its line comment), at its own column where that line is
  // shorter, so the tokenizer reads it next.
  void AppendToLastLine(std::size_t column, const std::string& code) {
    if (text_.empty()) return;
    const std::size_t line_end = text_.size() - 1;  // its "\n"
    const std::size_t at = line_comment_at_ != std::string::npos ? line_comment_at_ : line_end;
    const std::size_t begin = line_end == 0 ? 0 : text_.rfind('\n', line_end - 1);
    const std::size_t line_begin = begin == std::string::npos || line_end == 0 ? 0 : begin + 1;
    std::string piece;
    if (at - line_begin < column) piece.assign(column - (at - line_begin), ' ');
    piece += code;
    if (line_comment_at_ != std::string::npos) {
      piece += ' ';
      line_comment_at_ += piece.size();
    }
    text_.insert(at, piece);
    line_start_ = text_.size();
  }

  // The marker word in a comment of the line, followed by report codes (the
  // findings of those sections are suppressed) or by none (all are).
  std::optional<TLineSuppression> FindSuppression(std::string_view line) const {
    std::string_view marker = Trimmed(s_.suppression_marker);
    if (marker.empty()) return std::nullopt;
    for (const auto& [a, b] : comment_ranges_) {
      std::string_view text = line.substr(a, b - a);
      std::size_t at = FindWord(text, marker);
      if (at == std::string_view::npos) continue;
      TLineSuppression sup;
      std::string_view rest = text.substr(at + marker.size());
      std::size_t k = 0;
      while (k < rest.size()) {
        while (k < rest.size() && !IsWordChar(rest[k])) ++k;
        std::size_t w = k;
        while (k < rest.size() && IsWordChar(rest[k])) ++k;
        if (k > w) {
          if (auto ref = options::ParseReportSectionCode(rest.substr(w, k - w))) sup.sections.push_back(*ref);
        }
      }
      sup.whole = sup.sections.empty();
      return sup;
    }
    return std::nullopt;
  }

  TSourceModule& m_;
  const TSourceLoadSettings& s_;
  TDirectiveHandler* handler_;
  std::string& text_;
  TLineStarts& own_starts_;
  std::vector<TChangedLine> changed_;
  std::size_t changed_bytes_ = 0;
  std::size_t line_start_ = 0;  // where the line being built starts in the parse stream
  // Set where the next line may start a run of lines (its file's first, or
  // the first after an include).
  bool may_start_run_ = true;
  bool active_ = true;  // not in code removed by conditional compilation
  // Where the last line built has its line comment in the stream (npos: none).
  std::size_t line_comment_at_ = std::string::npos;
  static constexpr int kProgressLines = TSourceModule::kProgressLines;
  int lines_to_progress_ = kProgressLines;  // lines built until the next progress report
  TLoadRecord* record_;
  TDeclarationIndex declarations_;  // of the lines built so far, for $IF
  std::vector<std::pair<std::size_t, std::size_t>> comment_ranges_;
};

void TSourceModule::Build(ISourceFile own, const TSourceLoadSettings& settings, TLoadRecord* record) {
  files_.assign(1, std::move(own));
  lines_.clear();
  own_runs_.clear();
  line_runs_.clear();
  tail_run_ = {};
  ClearRareLineData();
  text_.reset();
  parse_size_ = 0;
  code_lines_ = comment_lines_ = 0;
  code_chars_ = comment_chars_ = code_line_length_ = 0;
  ExtraFiles.clear();
  ExtraFileDates.clear();
  ExtraFileSizes.clear();
  forms_as_dfm_ = settings.forms_as_dfm;
  const std::size_t lines = files_[0]->EstimatedLineCount();
  lines_.reserve(lines);
  std::string text;
  TLineStarts own_starts;
  // A line takes no more room in the stream than in the file (the line
  // feed stands for its line end), bar a last one without: the rest is room
  // for the changed lines kept after the stream.
  const std::size_t own_size = files_[0]->Text().size();
  text.reserve(own_size + 1 + own_size / kChangedRoomShare);
  own_starts.Reserve(lines);
  TModuleBuilder builder(*this, settings, text, own_starts, record);
  try {
    builder.Run();
  } catch (...) {
    // The module is left as far as it was built, with its file split.
    files_[0] = std::make_shared<const TSourceFile>(*files_[0], TSourceFile::TSplitNow{});
    throw;
  }
  parse_size_ = text.size();
  KeepOwnLinesIn(std::move(text), std::move(own_starts), builder.ChangedLines(), builder.ChangedBytes());
  // Included files grow this past the reserve; every module of the run
  // keeps it until the reports end, so the growth slack is given back.
  lines_.shrink_to_fit();
  own_runs_.shrink_to_fit();
  line_runs_.shrink_to_fit();
  loaded_ = true;
  FileDates.clear();
  FileSizes.clear();
  for (const auto& f : files_) {
    FileDates.push_back(f->Date());
    FileSizes.push_back(f->Size());
  }
}

}  // namespace source
