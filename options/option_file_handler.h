// What the project and the multi-project option handlers do alike: hold one
// option record, read and write it as an INI file whose module section a
// write keeps, and answer and store the hit counts of the report kinds the
// file keeps. A TOptionFileLayout names the sections, the kinds and the key
// list of one kind of file; it lives as long as the program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/auto_lists.h"
#include "foundation/ini_file.h"
#include "options/format_options.h"
#include "options/option_io.h"

namespace options {

// Report kinds first..last.
struct TKindRange {
  int first = 0;
  int last = 0;
  bool Holds(int kind) const { return kind >= first && kind <= last; }
};

template <class TOptions>
struct TOptionFileLayout {
  std::string_view hits_section;
  std::string_view modules_section;
  TKindRange stored_kinds;    // the counts the file keeps and SetReportHits stores
  TKindRange summed_kinds;    // the kinds GetTotalHits adds up
  TKindRange answered_kinds;  // a count query for another kind gives 0
  // The record's one list of keys, hit counts apart; reading also settles
  // what an absent key means beyond the field's default.
  void (*read_keys)(TOptions&, const TOptionReader&);
  void (*write_keys)(const TOptions&, const TOptionWriter&);
};

// Writes the record's keys and hit counts into ini.
template <class TOptions>
void WriteOptionKeys(const TOptionFileLayout<TOptions>& layout, const TOptions& o, foundation::TExtendedIniFile& ini) {
  layout.write_keys(o, TOptionWriter(ini));
  o.Hits.WriteTo(ini, layout.hits_section, layout.stored_kinds.first, layout.stored_kinds.last);
}

// Two records differ when the files they make do.
template <class TOptions>
bool OptionFilesDiffer(const TOptionFileLayout<TOptions>& layout, const TOptions& a, const TOptions& b) {
  foundation::TExtendedIniFile ini_a, ini_b;
  WriteOptionKeys(layout, a, ini_a);
  WriteOptionKeys(layout, b, ini_b);
  return ini_a.GetText() != ini_b.GetText();
}

template <class TOptions>
class TOptionFileHandler {
 public:
  TOptionFileHandler(const TOptionFileHandler&) = delete;
  TOptionFileHandler& operator=(const TOptionFileHandler&) = delete;

  TOptions& Options() { return options_; }
  const TOptions& Options() const { return options_; }

  // Reads an option file. A missing or unreadable file, or a key holding a
  // value of the wrong form, raises EOwnHandledError naming the file (and key).
  void ReadProjectFile(const std::string& file) { ReadFromIni(OpenOptionFile(file)); }
  // Writes the options into the file. Every line of an existing file that
  // holds no option key (the module section, comments, the user's own keys
  // and sections) is kept in its place, with the file's line ends. The file
  // is only written when its content changes, and so that a failed write
  // keeps the old file (WriteIniIfChanged).
  void WriteProjectFile(const std::string& file) const {
    foundation::TExtendedIniFile ini = OptionFileToRewrite(file);
    WriteToIni(ini);
    WriteIniIfChanged(ini, file);
  }
  // The module section: ModuleName<n>/ModulePath<n> from 1.
  void ReadModuleList(const std::string& file, foundation::TAutoStringList& names,
                      foundation::TAutoStringList& paths) const {
    ReadModuleSection(file, layout_.modules_section, names, paths);
  }
  void WriteModuleList(const std::string& file, const foundation::TAutoStringList& names,
                       const foundation::TAutoStringList& paths) const {
    UpdateModuleSection(file, layout_.modules_section, names, paths);
  }

  // The same keys inside another INI file (the application's defaults).
  void ReadFromIni(const foundation::TExtendedIniFile& ini) {
    TOptions fresh;
    TOptionReader reader(ini, ini.FileName());
    layout_.read_keys(fresh, reader);
    fresh.Hits.ReadFrom(reader, layout_.hits_section, layout_.stored_kinds.first, layout_.stored_kinds.last);
    options_ = std::move(fresh);  // only a fully read file replaces the options
  }
  void WriteToIni(foundation::TExtendedIniFile& ini) const { WriteOptionKeys(layout_, options_, ini); }

  bool UsesHtmlFrames() const {
    return options_.ReportFormat == Code(TReportFormat::kHtml) && options_.UseFrames && options_.MultipleReportFiles;
  }

  // Hit counts. A kind that keeps no counts gives 0 and stores nothing.
  int GetReportHits(int Kind, int Section) const {
    return layout_.answered_kinds.Holds(Kind) ? options_.Hits.Get(Kind, Section) : 0;
  }
  int GetOldReportHits(int Kind, int Section) const {
    return layout_.answered_kinds.Holds(Kind) ? options_.Hits.GetOld(Kind, Section) : 0;
  }
  // Moves the current count to the previous one and stores Count; within a
  // report run (after BeginReportRun) the previous count was already moved.
  void SetReportHits(int Kind, int Section, int Count) {
    if (layout_.stored_kinds.Holds(Kind)) options_.Hits.Set(Kind, Section, Count, in_report_run_);
  }
  // Within a report run: the section was not counted, so it keeps the count
  // it had before the run instead of "never counted".
  void KeepReportHits(int Kind, int Section) {
    if (in_report_run_ && layout_.stored_kinds.Holds(Kind)) options_.Hits.Keep(Kind, Section);
  }
  int GetReportTotalHits(int Kind) const {
    return layout_.answered_kinds.Holds(Kind) ? options_.Hits.Total(Kind) : 0;
  }
  int GetOldReportTotalHits(int Kind) const {
    return layout_.answered_kinds.Holds(Kind) ? options_.Hits.OldTotal(Kind) : 0;
  }
  int GetTotalHits() const { return SummedHits(-1, false); }
  int GetOldTotalHits() const { return SummedHits(-1, true); }
  // Start of a report run: every count becomes the previous one and the
  // current ones read "never counted", so a section not written this run
  // shows no stale count. EndReportRun restores the plain SetReportHits.
  void BeginReportRun() {
    options_.Hits.BeginRun();
    in_report_run_ = true;
  }
  void EndReportRun() { in_report_run_ = false; }

 protected:
  explicit TOptionFileHandler(const TOptionFileLayout<TOptions>& layout) : layout_(layout) {}
  ~TOptionFileHandler() = default;

  // The positive totals of the summed kinds that are switched on, of one
  // report group or (group -1) of all.
  int SummedHits(int group, bool old) const {
    return options_.Hits.Sum(options_.ReportOn, layout_.summed_kinds.first, layout_.summed_kinds.last, group, old);
  }

 private:
  const TOptionFileLayout<TOptions>& layout_;
  TOptions options_;
  bool in_report_run_ = false;
};

}  // namespace options
