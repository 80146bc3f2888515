// Key lists that the project and the multi-project files share: the output
// keys, the report and section header masks with the tree colours, the ten
// display flags and the HTML format keys. Both records name these fields
// alike, so one template lists them for both. Private to options/.
#pragma once

#include <string_view>

#include "options/format_options.h"
#include "options/report_kinds.h"

namespace options {

// The largest 32-bit signed int. VisitHeaderKeys also derives the smallest one from it.
inline constexpr int kMaxOptionInt = 0x7FFFFFFF;

// The io object decides what happens to a key; this list supplies just the key text, the field
// and, for numbers, the allowed range. Any record O works whose fields have these names. The key
// text is a separate literal, so renaming a field does not rename the key.
template <class IO, class O>
void VisitOutputKeys(O& o, const IO& io, std::string_view section) {
  io.Bool(section, "UseSubFolders", o.UseSubFolders);
  io.Bool(section, "MultipleReportFiles", o.MultipleReportFiles);
  // The two enumerators are the ends of the accepted range, so a format numbered outside
  // kText..kXml needs a new bound here.
  io.Int(section, "ReportFormat", o.ReportFormat, Code(TReportFormat::kText), Code(TReportFormat::kXml));
  io.Bool(section, "CreateChmProjectFiles", o.CreateChmProjectFiles);
  io.Bool(section, "CompileChmProject", o.CompileChmProject);
  io.Bool(section, "ReportTimeStamp", o.ReportTimeStamp);
  io.Bool(section, "SectionsInTree", o.SectionsInTree);
  io.Bool(section, "KeepBackup", o.KeepBackup);
  io.Bool(section, "ShowReportTime", o.ShowReportTime);
  io.Bool(section, "RefreshReports", o.RefreshReports);
}

// Takes the masks as plain strings: their content is not checked here, and io gets no range or
// default for them.
template <class IO, class O>
void VisitHeaderKeys(O& o, const IO& io, std::string_view section) {
  io.Str(section, "ReportHeaderMask", o.ReportHeaderMask);
  io.Str(section, "ReportHeaderMaskNoHits", o.ReportHeaderMaskNoHits);
  io.Str(section, "SectionHeaderMask", o.SectionHeaderMask);
  io.Str(section, "SectionHeaderMaskNoHits", o.SectionHeaderMaskNoHits);
  // Gives -2147483647 - 1 = -2147483648. Written in two steps because +2147483648 does not fit an
  // int, so the smallest value cannot be had by negating a positive one. The colours thus accept
  // the full int range, negative values included.
  constexpr int kMin = -kMaxOptionInt - 1;
  io.Int(section, "TreePlusDeltaColor", o.TreePlusDeltaColor, kMin, kMaxOptionInt);
  io.Int(section, "TreeNeutralDeltaColor", o.TreeNeutralDeltaColor, kMin, kMaxOptionInt);
  io.Int(section, "TreeMinusDeltaColor", o.TreeMinusDeltaColor, kMin, kMaxOptionInt);
  io.Int(section, "TreeHiLiColor", o.TreeHiLiColor, kMin, kMaxOptionInt);
  io.Bool(section, "HideZeroItems", o.HideZeroItems);
}

// The on/off key of a kind and, when it has one, its section-set key.
template <class IO, class O>
void VisitReportSwitch(O& o, const IO& io, std::string_view section, int kind) {
  // The kind must be one that FindReportKind knows, since the result is dereferenced at once. The
  // same number then indexes ReportOn and SectionSets, so both need an entry for it.
  const ReportKindInfo& info = *FindReportKind(kind);
  io.Bool(section, info.on_key, o.ReportOn[kind]);
  // For a kind with an empty sections_key io is not called a second time, and its entry in
  // SectionSets stays untouched.
  if (!info.sections_key.empty()) io.Set(section, info.sections_key, o.SectionSets[kind]);
}

// SortMode travels with the flags because it is listed in the same section; it is the one number
// among them and the one with a range.
template <class IO, class O>
void VisitDisplayKeys(O& o, const IO& io, std::string_view section) {
  io.Bool(section, "ShowConstants", o.ShowConstants);
  io.Bool(section, "ShowClassFields", o.ShowClassFields);
  io.Bool(section, "ShowRecFields", o.ShowRecFields);
  io.Bool(section, "ShowLabels", o.ShowLabels);
  io.Bool(section, "ShowParameters", o.ShowParameters);
  io.Bool(section, "ShowProps", o.ShowProps);
  io.Bool(section, "ShowSubprograms", o.ShowSubprograms);
  io.Bool(section, "ShowTypes", o.ShowTypes);
  io.Bool(section, "ShowVariables", o.ShowVariables);
  io.Bool(section, "ShowLocalIds", o.ShowLocalIds);
  io.Int(section, "SortMode", o.SortMode, Code(TSortMode::kNameModuleKind), Code(TSortMode::kKindModuleName));
}

// The paths go through as text; whether such a file exists is not tested here. The three
// IndexFrame paths are separate keys and do not fall back to the three before them.
template <class IO, class O>
void VisitFormatKeys(O& o, const IO& io, std::string_view section) {
  io.Bool(section, "UseFrames", o.UseFrames);
  io.Bool(section, "UseFrameBorder", o.UseFrameBorder);
  io.Bool(section, "ShowSectionIndex", o.ShowSectionIndex);
  io.Bool(section, "UseClassAttention", o.UseClassAttention);
  io.Bool(section, "UseClassIDName", o.UseClassIDName);
  io.Bool(section, "UseClassIDType", o.UseClassIDType);
  io.Bool(section, "UseClassIDLocation", o.UseClassIDLocation);
  io.Bool(section, "UseClassContents", o.UseClassContents);
  io.Bool(section, "UseClassLabel", o.UseClassLabel);
  io.Bool(section, "UseClassLegend", o.UseClassLegend);
  io.Bool(section, "UseClassNumeric", o.UseClassNumeric);
  io.Bool(section, "UseClassMainHeader", o.UseClassMainHeader);
  io.Bool(section, "UseClassReportHeader", o.UseClassReportHeader);
  io.Bool(section, "UseClassSectionHeader", o.UseClassSectionHeader);
  io.Bool(section, "UseClassTableBorder", o.UseClassTableBorder);
  io.Bool(section, "UseClassTableLegend", o.UseClassTableLegend);
  io.Str(section, "StyleSheetPath", o.StyleSheetPath);
  io.Str(section, "HeaderIncludePath", o.HeaderIncludePath);
  io.Str(section, "FooterIncludePath", o.FooterIncludePath);
  io.Str(section, "IndexFrameStyleSheetPath", o.IndexFrameStyleSheetPath);
  io.Str(section, "IndexFrameHeaderIncludePath", o.IndexFrameHeaderIncludePath);
  io.Str(section, "IndexFrameFooterIncludePath", o.IndexFrameFooterIncludePath);
}

}  // namespace options
