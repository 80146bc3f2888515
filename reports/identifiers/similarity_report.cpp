#include "reports/identifiers/similarity_report.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::IdKinds;
using framework::TReportFormat;
using framework::TReportItem;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kSimilarity);

int SoundexScore(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'H': case 'W': return -1;
    case 'B': case 'F': case 'P': case 'V': return 1;
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return 2;
    case 'D': case 'T': return 3;
    case 'L': return 4;
    case 'M': case 'N': return 5;
    case 'R': return 6;
    default: return 0;  // vowels, Y, digits, "_" and every other character
  }
}

// The four characters of a packed code.
std::string CodeText(std::uint32_t packed) {
  std::string text(4, '\0');
  for (int i = 3; i >= 0; --i, packed >>= 8) text[static_cast<std::size_t>(i)] = static_cast<char>(packed & 0xFF);
  return text;
}

}  // namespace

std::string SoundexCode(std::string_view name) {
  if (name.empty()) return {};
  std::string code(1, name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0]);
  int previous = SoundexScore(name[0]);
  for (std::size_t i = 1; i < name.size() && code.size() < 4; ++i) {
    const int score = SoundexScore(name[i]);
    if (score > 0 && score != previous) code += static_cast<char>('0' + score);
    if (score != -1) previous = score;
  }
  if (code.size() < 4) code.resize(4, '0');
  return code;
}

std::vector<std::size_t> GroupSimilarNames(const std::vector<TSimilarityKey>& keys) {
  // Within a run, the first item of a module takes every later item of its
  // module with another name; what is left of the module then has the
  // first item's name and forms no group. So one walk per run suffices,
  // with the groups written in the order of their first items.
  struct TGroup {
    std::size_t first;
    std::vector<std::size_t> members;
  };
  std::vector<std::size_t> result;
  std::vector<TGroup> groups;
  std::unordered_map<int, std::size_t> group_of_module;
  for (std::size_t run = 0; run < keys.size();) {
    std::size_t end = run + 1;
    while (end < keys.size() && keys[end].CodeId == keys[run].CodeId) ++end;
    groups.clear();
    group_of_module.clear();
    for (std::size_t k = run; k < end; ++k) {
      if (keys[k].Instance) continue;
      const auto [at, added] = group_of_module.emplace(keys[k].Module, groups.size());
      if (added)
        groups.push_back({k, {}});
      else if (keys[k].NameId != keys[groups[at->second].first].NameId)
        groups[at->second].members.push_back(k);
    }
    for (const TGroup& g : groups) {
      if (g.members.empty()) continue;
      result.push_back(g.first);
      result.insert(result.end(), g.members.begin(), g.members.end());
    }
    run = end;
  }
  return result;
}

std::string TSimilarityReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TSimilarityReport::WriteBody() {
  SectionWritten = false;
  if (!options::SectionInSet(SectionSet, 1)) {
    if (Project) Project->SetReportHits(kKind, 1, options::THitCounts::kNotWritten);
  } else if (!IsCancelled()) {
    WriteSimilarities();
    std::vector<TName>().swap(names_);
  }
  WriteNoneWhenNothingWritten();
}

void TSimilarityReport::CollectNames(const model::TIdList& list) {
  for (const model::TAbsElement* e : list) {
    if (e->IsPredefined() || DeclIsSuppressed(e, kKind, 1)) continue;
    const std::string& name = e->GetName();
    if (name.empty() || name[0] == '@') continue;
    const std::string code = SoundexCode(name);
    std::uint32_t packed = 0;
    for (char c : code) packed = packed << 8 | static_cast<unsigned char>(c);
    names_.push_back({e, packed, e->GetLocation().Line});
  }
}

void TSimilarityReport::CollectSortedNames() {
  using K = model::TIdentKind;
  const framework::TIdentifierKindSet kinds =
      IdKinds({Code(K::kConstant), Code(K::kType), Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor),
               Code(K::kDestructor), Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection,
               Code(K::kLabel), Code(K::kVariable), Code(K::kClassField), Code(K::kRecordField), Code(K::kProperty),
               Code(K::kParameter)});
  // As CollectElements gives them, but an item holds its code packed in
  // four bytes: one sort key per identifier of the project. Nearly all
  // selected identifiers are listed, so the list is made the size of all.
  names_.clear();
  names_.reserve(SelectedListsSize(kinds));
  ForEachSelectedList(kinds, [this](const model::TIdList& list) { CollectNames(list); });
  MeasureElementNames(names_.size(), [this](std::size_t i) { return names_[i].Element; });
  // A code is four bytes that case folding leaves as they are (an upper
  // case letter or another first character, then digits): keys compare as
  // the packed numbers, equal keys by line, in collected order.
  std::stable_sort(names_.begin(), names_.end(), [](const TName& a, const TName& b) {
    return a.Code != b.Code ? a.Code < b.Code : a.Line < b.Line;
  });
}

std::vector<std::size_t> TSimilarityReport::GroupNames() const {
  // Only names of one code can be similar: the runs of a code are grouped
  // one by one, with keys for one run at a time.
  std::vector<std::size_t> result;
  std::vector<TSimilarityKey> keys;
  for (std::size_t run = 0; run < names_.size();) {
    std::size_t end = run + 1;
    while (end < names_.size() && names_[end].Code == names_[run].Code) ++end;
    keys.clear();
    for (std::size_t i = run; i < end; ++i) {
      const model::TAbsElement* e = names_[i].Element;
      const auto* base = model::AsBase(e);
      keys.push_back({0, e->GetModuleIndex(), e->GetNameId(),
                      base && (base->IsFieldInstance() || base->IsPropertyInstance())});
    }
    for (std::size_t index : GroupSimilarNames(keys)) result.push_back(run + index);
    run = end;
  }
  return result;
}

void TSimilarityReport::WriteSimilarities() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  CollectSortedNames();
  WriteNotReportedKinds();
  // Fewer than two names: nothing to compare, so nothing is counted either
  // (the section reads "never counted" in this run).
  if (names_.size() < 2) {
    SectionTimer.reset();
    return;
  }
  if (IsCancelled()) return;
  const std::vector<std::size_t> result = GroupNames();
  if (Project) Project->SetReportHits(kKind, 1, static_cast<int>(result.size()));
  if (result.empty() && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, 1, GetSectionTitle(1));
  SectionWritten = true;
  const bool html = Format_ == TReportFormat::kHtml, xml = Format_ == TReportFormat::kXml;
  if (result.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (html) Output_->Add("(none)<br>");
  } else {
    if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    std::string code;
    for (std::size_t index : result) {
      const TName& n = names_[index];
      const TReportItem item(CodeText(n.Code), n.Element, n.Line);
      if (code != item.Key) {
        if (!code.empty()) {
          if (html) Output_->Add(framework::HtmlTableRowColspan({}, {}, 3, 0, true));
          else if (xml) Xml_->CloseElement();
          else Output_->Add("");
        }
        const std::string heading = "Soundex: " + item.Key;
        if (html) Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(heading), {}, 3, 0, true));
        else if (xml) Xml_->OpenElement("soundex", "value=\"" + framework::XmlEscape(item.Key) + "\"");
        else Output_->Add(heading);
        code = item.Key;
      }
      WriteIdentifierItem(item, 0);
      NoteItemWritten(1, item);
    }
    if (xml) Xml_->CloseElement();
    if (html) Output_->Add(framework::HtmlTableOff(0));
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
