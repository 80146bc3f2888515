/*
 * Prints one table with the window properties each form ends up with, its own or inherited.
 * WriteBody works in two passes: the first gathers all root forms except data and web modules, and
 * the second resolves and writes a row for each form of a reported module. The order matters,
 * because an inherited value may come from a form that is gathered later or lies outside the
 * reported modules. GetBorderIcons sets marked_ while the rows are made, and WriteBody reads it
 * after the table to add the footnote.
 */
#include "reports/forms/form_report.h"

#include <algorithm>
#include <array>
#include <map>

#include "foundation/string_table.h"
#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/form_queries.h"
#include "model/pascal_type.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kForm);
constexpr std::size_t kMinModuleWidth = 11;
// The longest icon text, "Sys+Min+Max+Help*", has 17 characters and so just fills its column.
constexpr std::size_t kIconsWidth = 17, kStyleWidth = 13, kFormStyleWidth = 12, kPositionWidth = 19,
                      kFontWidth = 20;
// A position code carries the "given" bit 128 in some forms of the model.
constexpr int kPositionCodeMask = 127;

// The index of a name is its code, so the order here must follow the codes the model returns.
// Index 0 stands for no value and gives an empty cell; the two tables below work the same way.
constexpr std::array<std::string_view, 7> kBorderStyles = {"",         "bsNone",       "bsSingle",     "bsSizeable",
                                                           "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr std::array<std::string_view, 5> kFormStyles = {"", "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
constexpr std::array<std::string_view, 9> kPositions = {
    "",          "poDesigned",       "poDefault",        "poDefaultPosOnly", "poDefaultSizeOnly",
    "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};

// A code outside the table gives an empty text instead of reading past the end: with the 7 border
// styles, codes 1 to 6 give a name, while 0, 7 and negative codes give nothing.
template <std::size_t N>
std::string CodeText(const std::array<std::string_view, N>& texts, int code) {
  return code > 0 && code < static_cast<int>(N) ? std::string(texts[static_cast<std::size_t>(code)]) : std::string();
}

// Module names sort as Delphi's CompareText does.
struct TTextLess {
  // Names that differ only in case are equal under this order, so a map that uses it holds them as
  // one key.
  bool operator()(const std::string& a, const std::string& b) const { return foundation::CompareText(a, b) < 0; }
};

// Only lengthens: a text that is already wider stays whole and pushes the rest of its row to the
// right.
std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

void TFormReport::FillSectionIndex(foundation::TAutoStringList& /*lines*/) {}

std::string TFormReport::GetSectionTitle(int /*section*/) const { return {}; }

int TFormReport::FindSourceLine(std::string_view /*line_text*/) const { return 0; }

// In the text table a row starts with the form's module, so the first word is the name. With no
// blank in the line, find gives npos and substr takes the whole text.
std::string TFormReport::FindIdentifierName(std::string_view line_text, int /*column*/) const {
  const std::string trimmed = foundation::Trim(line_text);
  return trimmed.substr(0, trimmed.find(' '));
}

std::string TFormReport::Padded(std::string text, std::size_t width) const {
  return Format_ == framework::TReportFormat::kHtml ? text : PadTo(std::move(text), width);
}

// Goes from the form to the form of its ancestor class, and so on, until one has a border style of
// its own. If a TChildForm sets none and its ancestor TBaseForm does, the code of TBaseForm is
// returned. The lookup needs form_of_class_, so WriteBody must have filled it before.
int TFormReport::EffectiveBorderStyle(const TDfmObject* form) const {
  constexpr int kBsSingle = static_cast<int>(model::TBorderStyleCode::kBsSingle);
  const TDfmObject* f = form;
  // The walk follows the class ancestry, which a parse never makes circular;
  // the bound only keeps a damaged model from looping.
  for (int depth = 0; f && depth < 256; ++depth) {
    if (f->BorderStyleCode != 0) return f->BorderStyleCode;
    if (!f->IsInherited() || !f->ObjectClass || !f->ObjectClass->GetAncestor()) return kBsSingle;
    const model::TPascalType* ancestor = f->ObjectClass->GetAncestor();
    const auto it = form_of_class_.find(ancestor);
    // The ancestor class has no listed form, so there is nothing further up to inherit from.
    if (it == form_of_class_.end()) return kBsSingle;
    f = it->second;
  }
  return kBsSingle;
}

std::string TFormReport::GetBorderIcons(const TDfmObject* form) {
  const int flags = model::GetRealBorderIcons(*form, form_list_);
  std::string text;
  if (flags & model::kBiSystemMenu) text += "Sys";
  if (flags & model::kBiMinimize) text += "+Min";
  if (flags & model::kBiMaximize) text += "+Max";
  if (flags & model::kBiHelp) text += "+Help";
  // A dialog border shows no minimize or maximize button.
  if (EffectiveBorderStyle(form) == static_cast<int>(model::TBorderStyleCode::kBsDialog) &&
      (flags & model::kBiSystemMenu) && (flags & (model::kBiMinimize | model::kBiMaximize))) {
    // Kept in a member because the footnote that explains the star is written only after the last
    // row.
    marked_ = true;
    text += "*";
  }
  // Without the system menu the text starts with a plus: "+Min+Max" becomes "Min+Max".
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (text.empty()) text = "-";
  return Padded(text, kIconsWidth);
}

void TFormReport::WriteBody() {
  SectionWritten = false;
  marked_ = false;
  if (!forms_.HasFormFiles()) {
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, "Forms");
  // Both containers outlive a run. They are emptied first, since emplace keeps an existing entry
  // and would otherwise hold on to a form of an earlier run.
  form_list_.clear();
  form_of_class_.clear();
  std::map<std::string, const TDfmObject*, TTextLess> keys;
  for (TDfmObject* f : forms_.All()) {
    if (!f->IsRootObject() || ObjectIsOrInherits(f, "TDataModule") || ObjectIsOrInherits(f, "TWebModule")) continue;
    form_list_.push_back(f);
    // The first form of a class wins. A null class can become a key too, but EffectiveBorderStyle
    // stops at a null ancestor and never looks it up.
    form_of_class_.emplace(f->ObjectClass, f);
    // Only the rows are limited to the reported modules; the form is already in the two lists
    // above, so others can inherit from it. A second form under the same module name gets no row.
    if (forms_.IsInReportedModule(f)) keys.emplace(forms_.ModuleName(f), f);
  }
  std::size_t w = kMinModuleWidth;
  // The column grows with the longest module name and is at least 11 wide, the length of "Form
  // Module". The w + 1 used below leaves a blank after the longest name.
  for (const auto& [key, form] : keys) w = std::max(w, key.size());
  const bool html = Format_ == framework::TReportFormat::kHtml, xml = Format_ == framework::TReportFormat::kXml;
  const std::array<std::string, 6> titles = {"Form Module", "BorderIcons", "BorderStyle",
                                             "FormStyle",   "Position",    "Font.Name"};
  if (html) {
    Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    Output_->Add(framework::HtmlTableRow({titles.begin(), titles.end()}, framework::THtmlStrings(6, ClassTableLegend),
                                         {}, {}, {}, 0, false, true, true));
    Output_->Add(framework::HtmlTableRowColspan({}, {}, 6, 0, true));
  } else if (!xml) {
    // With w = 11 the widths add up to 12 + 17 + 13 + 12 + 19 + 20 = 93, and the rule below gets
    // as many dashes.
    const std::string header = PadTo(titles[0], w + 1) + PadTo(titles[1], kIconsWidth) + PadTo(titles[2], kStyleWidth) +
                               PadTo(titles[3], kFormStyleWidth) + PadTo(titles[4], kPositionWidth) +
                               PadTo(titles[5], kFontWidth);
    Output_->Add(header);
    Output_->Add(std::string(header.size(), '-'));
    Output_->Add("");
  }
  for (const auto& [key, form] : keys) {
    ++ItemCount;
    SectionWritten = true;
    const std::string icons = GetBorderIcons(form);
    const std::string style = CodeText(kBorderStyles, EffectiveBorderStyle(form));
    const std::string form_style = CodeText(kFormStyles, model::GetRealFormStyle(*form, form_list_));
    // The mask takes bit 128 away before the lookup: 129 becomes 1 and gives poDesigned, while 129
    // itself would be outside the table and leave the cell empty.
    const std::string position =
        CodeText(kPositions, model::GetRealFormPosition(*form, form_list_, CompilerTarget) & kPositionCodeMask);
    const std::string font = model::GetRealFontName(*form, form_list_);
    if (html) {
      Output_->Add(framework::HtmlTableRow({key, icons, style, form_style, position, font}, {}, {}, {}, {}, 0, false,
                                           true, true));
    } else if (xml) {
      Xml_->OpenElement("form");
      Xml_->WriteElement("name", key);
      // This and the next three elements carry trailing blanks up to their column width; the name
      // and the font name are written as they are.
      Xml_->WriteElement("bordericons", PadTo(icons, kIconsWidth));
      Xml_->WriteElement("borderstyle", PadTo(style, kStyleWidth));
      Xml_->WriteElement("formstyle", PadTo(form_style, kFormStyleWidth));
      Xml_->WriteElement("position", PadTo(position, kPositionWidth));
      Xml_->WriteElement("fontname", font);
      Xml_->CloseElement();
    } else {
      // The icons need no PadTo here, because GetBorderIcons has already padded them for this
      // format.
      Output_->Add(PadTo(key, w + 1) + icons + PadTo(style, kStyleWidth) + PadTo(form_style, kFormStyleWidth) +
                   PadTo(position, kPositionWidth) + font);
    }
  }
  if (html) Output_->Add(framework::HtmlTableOff(0));
  if (marked_) {
    WriteLineBreak();
    WriteTextLine("*Some combinations of the BorderIcons and BorderStyle properties are mutually exclusive.");
    WriteTextLine("For instance, BorderIcons biMax, biMin are not shown when BorderStyle is bsDialog.");
  }
  if (keys.empty()) WriteNoneLine(*this);
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
