/*
 * Turns the text of a table file into a PredefinedTable and answers which rows a compiler target
 * runs. Parse walks the text line by line, sending lines that begin with # to ParseHeader and
 * other non-empty lines to ParseRow, where Split, SplitColumns and ToInt do the low-level cutting.
 * #targets has to come before the first row, because rows are checked against it, while counts and
 * aliases are checked after the last line. A broken rule ends in Fail, which throws, so a caller
 * gets a complete table or none. RowsFor and CountRows later work on the finished table, following
 * aliases to the target whose rows apply.
 */
#include "predefined/table_data.h"

#include <charconv>
#include <optional>

#include "foundation/exceptions.h"

namespace predefined {

namespace {

// Indexed by the numeric value of RowFamily, both when parsing a family and when naming one, so
// the order here must follow the enum.
constexpr std::array<std::string_view, kRowFamilyCount> kFamilyNames = {
    "const", "type", "root", "field", "method", "func", "proc", "var"};

// Column positions of a data row.
enum Column { kTargets, kFam, kName, kKind, kGen, kOwner, kType, kParams, kVis, kCls, kDirs, kIntr, kKeep };
// Must stay one more than the last Column enumerator, since it sizes the array those enumerators
// index.
constexpr int kColumnCount = 13;

// Keeps empty parts: "a,,b" gives three and an empty text gives one empty part, so callers see
// doubled or trailing separators as empty items. The parts are views into the argument.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = text.find(separator, start);
    if (pos == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

// Splits a row into its columns without allocating; the count, or
// kColumnCount + 1 when there are more columns than that.
int SplitColumns(std::string_view row, std::array<std::string_view, kColumnCount>& cols) {
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    // Reached with 13 stored columns only when a tab followed the thirteenth, so there is a
    // fourteenth; returning here also keeps the writes below inside the array.
    if (count == kColumnCount) return kColumnCount + 1;
    const std::size_t pos = row.find('\t', start);
    if (pos == std::string_view::npos) {
      cols[count++] = row.substr(start);
      return count;
    }
    cols[count++] = row.substr(start, pos - start);
    start = pos + 1;
  }
}

// The whole text must be a decimal number: "12x", " 12", "+12" and values too large for int all
// give nullopt. A leading minus is accepted, so callers test the lower bound themselves.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  if (text.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsParamKind(int kind) {
  using model::TParamKind;
  return kind >= model::Code(TParamKind::kVal) && kind <= model::Code(TParamKind::kUntypedOut);
}

// No visibility (0) or one of the codes private .. public/published.
bool IsVisibilityCode(int code) {
  using model::TVisibilityCode;
  return code == model::Code(TVisibilityCode::kNone) ||
         (code >= model::Code(TVisibilityCode::kPrivate) && code <= model::Code(TVisibilityCode::kPublicPublished));
}

// Reads one file; each Fail names the file and the line being read.
class TableParser {
 public:
  // headings_only: reads #table and #targets alone, skipping rows and other headers.
  TableParser(std::string_view file_name, std::string_view text, bool headings_only = false)
      : text_(text), headings_only_(headings_only) {
    table_.file_name = std::string(file_name);
  }

  PredefinedTable Parse() {
    std::size_t pos = 0;
    // The <= lets the text after the last newline count as a line, even when it is empty. That
    // last pass sets end to the text size, so pos becomes size + 1 and the loop ends.
    while (pos <= text_.size()) {
      std::size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos, end - pos);
      // Files with CRLF line ends parse the same; a leftover carriage return would otherwise stick
      // to the last column.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_;
      if (!line.empty()) {
        if (line.front() == '#') {
          ParseHeader(line);
        } else {
          // A row's "*" copies the table's targets and its own list is checked against them, so
          // the set must be complete by now. The check applies in headings-only mode too.
          if (!seen_targets_) Fail("#targets must come before the first row");
          if (!headings_only_) ParseRow(line);
        }
      }
      pos = end + 1;
    }
    if (!seen_targets_) Fail("no #targets line");
    // Waits for the end of the file so that #count and #alias lines may stand before or after the
    // headers they depend on.
    if (!headings_only_) CheckCounts();
    // The move is spelled out because a member is not moved implicitly on return; it leaves the
    // parser spent, so Parse is good for one call. The views in the rows point into the file text,
    // not into the parser, and outlive it.
    return std::move(table_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw foundation::EOwnHandledError(table_.file_name + ":" + std::to_string(line_) + ": " + what);
  }

  // Results index the TargetSet bitsets directly, so the range check here is what keeps those
  // accesses in bounds.
  int Target(std::string_view text) const {
    const auto value = ToInt(text);
    if (!value || *value < 0 || *value >= kCompilerTargetCount)
      Fail("compiler target 0..106 expected, found \"" + std::string(text) + "\"");
    return *value;
  }

  // Ids and ranges "a-b", separated by the separator.
  TargetSet TargetList(std::string_view text, char separator) const {
    // With a space as separator, "1-3 7" sets bits 1, 2, 3 and 7. Overlapping items simply set the
    // same bit again.
    TargetSet set;
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find(separator, start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view item = text.substr(start, end - start);
      start = end + 1;
      // Tolerates doubled or trailing separators; a list made of nothing else still fails at the
      // none() test below.
      if (item.empty()) continue;
      const std::size_t dash = item.find('-');
      if (dash == std::string_view::npos) {
        set.set(Target(item));
        continue;
      }
      // A negative id such as "-5" also lands here, with its dash at position 0, and fails because
      // the text before the dash is empty.
      const int first = Target(item.substr(0, dash));
      const int last = Target(item.substr(dash + 1));
      if (first > last) Fail("target range \"" + std::string(item) + "\" runs backwards");
      for (int t = first; t <= last; ++t) set.set(t);
    }
    if (set.none()) Fail("a list of compiler targets expected");
    return set;
  }

  void ParseHeader(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (key == "#table") {
      if (rest.empty()) Fail("#table needs a name");
      table_.name = std::string(rest);
    } else if (key == "#targets") {
      if (seen_targets_) Fail("a second #targets line");
      table_.targets = TargetList(rest, ' ');
      // Needed besides the set itself: it tells a second #targets line from the first and lets
      // Parse notice a missing one.
      seen_targets_ = true;
    } else if (headings_only_) {
      // Stands after #table and #targets and before the rest, so headings-only mode passes over
      // unknown headers as well, which a full parse rejects.
      return;
    } else if (key == "#count") {
      ParseCount(rest);
    } else if (key == "#alias") {
      const auto parts = Split(rest, ' ');
      if (parts.size() != 2) Fail("#alias <target> <other> expected");
      const int target = Target(parts[0]);
      const int other = Target(parts[1]);
      if (target == other) Fail("#alias of a target to itself");
      // emplace does not overwrite, so each target has at most one alias and following aliases is
      // a single path.
      if (!table_.aliases.emplace(target, other).second) Fail("a second #alias for one target");
    } else if (key == "#empty") {
      // Several #empty lines add up, unlike #targets, which may appear once.
      table_.empty |= TargetList(rest, ' ');
    } else {
      Fail("unknown header \"" + std::string(key) + "\"");
    }
  }

  void ParseCount(std::string_view rest) {
    const auto parts = Split(rest, ' ');
    // Target, total and eight families make ten parts. Split keeps empty parts, so a doubled space
    // changes the number and is rejected.
    if (parts.size() != 2 + kRowFamilyCount)
      Fail("#count <target> <total> <const> <type> <root> <field> <method> <func> <proc> <var> expected");
    const int target = Target(parts[0]);
    FamilyCounts counts;
    int sum = 0;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const auto value = ToInt(parts[i]);
      if (!value || *value < 0) Fail("#count needs numbers, found \"" + std::string(parts[i]) + "\"");
      if (i == 1)
        counts.total = *value;
      else {
        // Part 0 is the target and part 1 the total, so families start at part 2. In "#count 5 6 1
        // 2 0 0 1 1 1 0" the families sum to 1+2+1+1+1 = 6, matching the total for target 5.
        counts.by_family[i - 2] = *value;
        sum += *value;
      }
    }
    if (sum != counts.total) Fail("#count families do not add up to the total");
    if (!table_.counts.emplace(target, counts).second) Fail("a second #count for one target");
  }

  void ParseRow(std::string_view line) {
    const std::size_t comment = line.find("\t#");
    // A column that starts with # ends the row there; a # inside a column is kept as text.
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    // Value-initialised so that columns a short row leaves out read as empty text, which the
    // parsers below treat as not given where the column is optional.
    std::array<std::string_view, kColumnCount> cols{};
    const int count = SplitColumns(line, cols);
    if (count < 3) Fail("a row needs at least targets, family and name");
    if (count > kColumnCount) Fail("a row has at most 13 columns");

    TableRow row;
    row.line = line_;
    // Equals the row's index plus one, because the row is pushed only at the end of this method.
    // Owner references and the runner's type list rely on that.
    row.id = static_cast<int>(table_.rows.size()) + 1;
    row.targets = cols[kTargets] == "*" ? table_.targets : TargetList(cols[kTargets], ',');
    // Leaves the bits set in the row but not in the table: with table targets 1-3, a row for 2,5
    // leaves 5 and fails.
    if ((row.targets & ~table_.targets).any()) Fail("row names a target that #targets does not list");
    row.family = Family(cols[kFam]);
    row.name = cols[kName];
    if (row.name.empty()) Fail("empty name");
    // The family must be set before this and the following steps, as each uses it to decide
    // whether its column is allowed; the class-reference test below also needs the kind.
    ParseKind(row, cols[kKind]);
    ParseGeneric(row, cols[kGen]);
    ParseOwner(row, cols[kOwner]);
    row.type_name = cols[kType];
    if (row.family == RowFamily::kType && !row.type_name.empty() &&
        row.kind != model::Code(model::TPasTypeKind::kClassRef))
      Fail("a type row names a class only as a class reference (kind 7)");
    ParseParams(row, cols[kParams]);
    ParseVisibility(row, cols[kVis]);
    row.class_method = Flag(cols[kCls], "cls");
    if (row.class_method && row.family != RowFamily::kMethod) Fail("cls is for method rows only");
    row.directives = Directives(cols[kDirs]);
    row.intrinsic = Flag(cols[kIntr], "intr");
    ParseKeep(row, cols[kKeep]);
    table_.rows.push_back(row);
  }

  RowFamily Family(std::string_view text) const {
    for (int i = 0; i < kRowFamilyCount; ++i)
      if (kFamilyNames[i] == text) return static_cast<RowFamily>(i);
    // Fail never returns, so no return value is needed after it.
    Fail("family const, type, root, field, method, func, proc or var expected, found \"" + std::string(text) + "\"");
  }

  bool Flag(std::string_view text, const char* column) const {
    if (text.empty() || text == "0") return false;
    if (text == "1") return true;
    Fail(std::string(column) + " must be empty, 0 or 1");
  }

  void ParseKind(TableRow& row, std::string_view text) const {
    switch (row.family) {
      case RowFamily::kConst:
      case RowFamily::kType:
      case RowFamily::kRoot: {
        const auto kind = ToInt(text);
        if (!kind || *kind < 0 || *kind > model::kMaxTypeKind) Fail("type kind 0..38 expected");
        row.kind = static_cast<std::uint8_t>(*kind);
        return;
      }
      case RowFamily::kMethod: {
        const auto kind = ToInt(text);
        if (!kind || !IsMethodKind(*kind)) Fail("method kind 5..17, 20 or 21 expected");
        row.kind = static_cast<std::uint8_t>(*kind);
        return;
      }
      default:
        // Reached by field, func, proc and var rows, whose kind stays 0.
        if (!text.empty()) Fail("kind is for const, type, root and method rows only");
    }
  }

  void ParseGeneric(TableRow& row, std::string_view text) const {
    if (text.empty()) return;
    if (row.family != RowFamily::kType) Fail("gen is for type rows only");
    const auto count = ToInt(text);
    if (!count || *count < 0) Fail("generic parameter count expected");
    row.generic_count = *count;
  }

  void ParseOwner(TableRow& row, std::string_view text) const {
    // An empty owner is accepted in any family and leaves kNone, which the runner passes on as a
    // null owner.
    if (text.empty()) return;
    if (row.family != RowFamily::kField && row.family != RowFamily::kMethod)
      Fail("owner is for field and method rows only");
    if (text == "@class") {
      row.owner = OwnerRef::kRootClass;
    } else if (text == "@intf") {
      row.owner = OwnerRef::kRootInterface;
    } else if (text == "@text") {
      row.owner = OwnerRef::kText;
    } else if (text.front() == '=') {
      const auto id = ToInt(text.substr(1));
      // N counts data rows, not file lines. The row with id 5 may name =1 to =4, all of which are
      // already in table_.rows, so the index below is valid.
      if (!id || *id < 1 || *id >= row.id) Fail("owner =N must name an earlier row");
      const TableRow& owner = table_.rows[*id - 1];
      if (owner.family != RowFamily::kType && owner.family != RowFamily::kRoot)
        Fail("owner row " + std::to_string(*id) + " is not a type or root row");
      // Every target that registers the member must register its owner too.
      if ((row.targets & ~owner.targets).any())
        Fail("owner row " + std::to_string(*id) + " is not registered for every target of this row");
      row.owner = OwnerRef::kRow;
      row.owner_row = *id;
    } else {
      Fail("owner =N, @class, @intf or @text expected, found \"" + std::string(text) + "\"");
    }
  }

  void ParseParams(TableRow& row, std::string_view text) {
    // Parameters of all rows share one vector, and each row owns a contiguous stretch of it. An
    // index is stored because growth may move the elements; it is set even for a row without
    // parameters.
    row.first_param = static_cast<std::uint32_t>(table_.params.size());
    if (text.empty() || text == "()") return;
    if (row.family != RowFamily::kFunc && row.family != RowFamily::kProc && row.family != RowFamily::kMethod)
      Fail("params are for func, proc and method rows only");
    for (std::string_view item : Split(text, ';')) {
      TableParam param;
      // The mark is stripped before the colon is looked for, so it cannot end up in the type name:
      // "45:Integer?" gives kind 45, type Integer, may be omitted.
      if (!item.empty() && item.back() == '?') {
        param.may_be_omitted = true;
        item.remove_suffix(1);
      }
      const std::size_t colon = item.find(':');
      const auto kind = ToInt(item.substr(0, colon));
      if (!kind || !IsParamKind(*kind))
        Fail("parameter K[:TypeName][?] with kind 40..46 expected, found \"" + std::string(item) + "\"");
      param.kind = static_cast<std::uint8_t>(*kind);
      if (colon != std::string_view::npos) {
        param.type_name = item.substr(colon + 1);
        if (param.type_name.empty()) Fail("empty parameter type name after ':'");
      }
      table_.params.push_back(param);
      ++row.param_count;
    }
  }

  void ParseVisibility(TableRow& row, std::string_view text) const {
    if (text.empty()) return;
    if (row.family != RowFamily::kField && row.family != RowFamily::kMethod)
      Fail("vis is for field and method rows only");
    const auto vis = ToInt(text);
    if (!vis || !IsVisibilityCode(*vis)) Fail("visibility code 0 or 23..30 expected");
    row.visibility = static_cast<std::uint8_t>(*vis);
  }

  std::uint64_t Directives(std::string_view text) const {
    std::uint64_t set = 0;
    if (text.empty()) return set;
    int previous = -1;
    for (std::string_view item : Split(text, ',')) {
      const auto bit = ToInt(item);
      if (!bit || *bit < 0 || *bit >= model::kElementDirectiveCount) Fail("directive ordinal 0..63 expected, found \"" + std::string(item) + "\"");
      // Strict ascent also rules out repeats, so a set of directives has one spelling.
      if (*bit <= previous) Fail("directive ordinals must ascend");
      previous = *bit;
      // The 64-bit one is required because ordinals go beyond the width of int. Ordinals "0,3"
      // give 1 + 8 = 9.
      set |= std::uint64_t{1} << *bit;
    }
    return set;
  }

  void ParseKeep(TableRow& row, std::string_view text) const {
    if (text.empty()) return;
    const auto slot = FindBuiltInSlot(text);
    if (!slot) Fail("unknown built-in singleton \"" + std::string(text) + "\"");
    const SlotHolds holds = BuiltInSlotHolds(*slot);
    // The runner stores whatever element the row makes in the slot, so a row of the wrong family
    // has to be stopped here.
    const bool fits = (holds == SlotHolds::kFunction && row.family == RowFamily::kFunc) ||
                      (holds == SlotHolds::kProcedure && row.family == RowFamily::kProc) ||
                      (holds == SlotHolds::kType && row.family == RowFamily::kType);
    if (!fits) Fail("singleton \"" + std::string(text) + "\" cannot keep a " + std::string(RowFamilyName(row.family)));
    row.has_keep = true;
    row.keep = *slot;
  }

  // Header promises that contradict the headers themselves.
  void CheckCounts() {
    for (const auto& [target, counts] : table_.counts)
      if (!table_.targets[target]) Fail("#count for target " + std::to_string(target) + " that #targets does not list");
    for (const auto& [target, other] : table_.aliases) {
      if (!table_.targets[target] || !table_.targets[other])
        Fail("#alias " + std::to_string(target) + " " + std::to_string(other) + " names a target that #targets does not list");
      // Follow the chain: it must end, on a target of this file.
      int hops = 0;
      for (int t = other;; ++hops) {
        // Each target has one alias at most, so a chain without a loop cannot take more hops than
        // there are targets. This also catches a chain that runs into a loop its first target is
        // not part of.
        if (hops > kCompilerTargetCount) Fail("#alias lines form a cycle");
        auto next = table_.aliases.find(t);
        if (next == table_.aliases.end()) break;
        t = next->second;
      }
    }
  }

  std::string_view text_;
  bool headings_only_;
  PredefinedTable table_;
  int line_ = 0;
  bool seen_targets_ = false;
};

}  // namespace

std::string_view RowFamilyName(RowFamily family) { return kFamilyNames[static_cast<int>(family)]; }

// The pointers refer to elements of rows, so they hold only while that vector is unchanged. A
// target that is not served gives an empty list, not an error.
std::vector<const TableRow*> PredefinedTable::RowsFor(int target) const {
  std::vector<const TableRow*> selected;
  if (!Serves(target) || empty[target]) return selected;
  // A chain of aliases ends at the target whose rows run (cycles were rejected).
  for (auto alias = aliases.find(target); alias != aliases.end(); alias = aliases.find(target))
    target = alias->second;
  // Tested again because target may now be a different one. With aliases 5 to 7 and 7 to 9, asking
  // for 5 selects the rows of 9, and none if 9 is marked empty.
  if (empty[target]) return selected;
  for (const TableRow& row : rows)
    if (row.targets[target]) selected.push_back(&row);
  return selected;
}

FamilyCounts PredefinedTable::CountRows(int target) const {
  FamilyCounts counts;
  for (const TableRow* row : RowsFor(target)) {
    ++counts.total;
    // Uses the same family order as ParseCount, so the result can be compared directly with a
    // parsed #count entry.
    ++counts.by_family[static_cast<int>(row->family)];
  }
  return counts;
}

PredefinedTable ParseTable(std::string_view file_name, std::string_view text) {
  return TableParser(file_name, text).Parse();
}

// The result has no rows, so RowsFor on it selects nothing; only the name, the file name and the
// targets are filled in.
PredefinedTable ParseTableHeadings(std::string_view file_name, std::string_view text) {
  return TableParser(file_name, text, true).Parse();
}

}  // namespace predefined
