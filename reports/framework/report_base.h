#pragma once

// Base of every report: the run settings a report needs, its output (a list of
// lines, its own or the one shared by all reports of a combined file), the
// report header and footer, section headers, header texts from masks, the line
// convention of the three formats and the labelled text writers.
//
// Life of a report: created through the report class table with a property
// bag, given its section set, Execute(), then Finish() saves the own file (or
// appends the XML text to the shared list). Files are written to a temporary
// name and renamed, so a report file is complete or absent.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/threads.h"
#include "foundation/auto_lists.h"
#include "foundation/date_time.h"
#include "foundation/text_file.h"
#include "options/format_options.h"
#include "options/hit_counts.h"
#include "options/report_kinds.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/xml_writer.h"

namespace reports::framework {

class TProjectHandler;

using options::TReportFormat;

std::string_view FormatExtension(TReportFormat format);  // "txt", "htm", "xml"

// Ends a report's tree walk quietly; reports catch it around the walk.
class EDoneItAll : public std::runtime_error {
 public:
  EDoneItAll() : std::runtime_error("Done") {}
};

// Run position of a report kind, set by the project handler before the
// reports run: where the report stands in a combined file, plus
// kRunPositionOwnFile when every report has a file of its own (5, 6, 7).
inline constexpr int kRunPositionNotRun = 0;
inline constexpr int kRunPositionFirst = 1;
inline constexpr int kRunPositionMiddle = 2;
inline constexpr int kRunPositionLast = 3;
inline constexpr int kRunPositionOwnFile = 4;

struct TReportPropertyBag {
  std::string ProductName = "Corvexa";
  std::string OutputFolder;
  foundation::IAutoStringList SharedOutput;  // nullptr: own file
  std::string FooterIncludePath;
  TReportFormat Format = TReportFormat::kText;
  bool UseFrameBorder = false;
  bool UsesHtmlFrames = false;
  std::string HeaderIncludePath;
  std::string IndexFrameFooterIncludePath;
  std::string IndexFrameHeaderIncludePath;
  std::string IndexFrameStyleSheetPath;
  bool KeepBackup = false;
  std::string Title;
  TProjectHandler* Handler = nullptr;
  int RunPosition = kRunPositionNotRun;
  std::string MainFile;
  bool ShowImplLineNumber = false;
  bool ShowReportTime = false;
  std::string StyleSheetPath;
  std::string SubprogramWord;
  const foundation::TVelThread* CancelToken = nullptr;  // the runner thread
  bool ReportTimeStamp = false;
  // The run's cancel flag for reports written outside a runner thread.
  const std::atomic<bool>* RunCancel = nullptr;
  // The moment the run's reports started; every date text of the run shows it.
  std::chrono::system_clock::time_point RunTime = std::chrono::system_clock::now();
};

// Date and time text of report headers and comments: "yyyy-mm-dd hh:mm:ss", local time.
std::string ReportDateTimeText(std::chrono::system_clock::time_point time);

// "(h)  [o] title" forms and masks with %C %H %1 %2.
std::string FormatHeader(std::string_view title, int hits, std::string_view code,
                         std::string_view mask, int old_hits, bool append_colon, bool with_counts);

// Removes blanks, double quotes and colons: the anchor of a title.
std::string AnchorOfTitle(std::string_view title);

class TAbstractReport {
 public:
  struct TLookupOnly {};

  explicit TAbstractReport(const TReportPropertyBag& bag);
  // A lookup-only object: no output, no writer, no handler; writes nothing.
  TAbstractReport(TLookupOnly, TReportFormat format);
  virtual ~TAbstractReport();
  TAbstractReport(const TAbstractReport&) = delete;
  TAbstractReport& operator=(const TAbstractReport&) = delete;

  virtual void WriteStyleSheet();
  virtual void WriteHtmlHead(std::string_view generator, std::string_view style_sheet_path,
                             std::string_view header_include_path);
  virtual void WriteBody() = 0;
  virtual std::string GetFileName() const = 0;
  virtual void WriteSectionHeader(std::string_view title, int hits, std::string_view mask,
                                  std::string_view code, int old_hits, bool with_anchor,
                                  bool with_counts);
  virtual void FillSectionIndex(foundation::TAutoStringList& lines) = 0;
  virtual void Execute() = 0;

  // Ends the report: the cancel line, the closing XML, the backup and the save
  // (own file) or the append to the shared list. Throws when the file cannot
  // be written. Does nothing for a lookup-only object or a second call.
  void Finish();
  // A long report's written lines go ahead to the temporary file of its
  // report file, so that the whole report is never held in memory: called
  // where no written line will be changed again. Does nothing below a few
  // thousand lines and for a shared list; XML goes ahead by its complete
  // lines once its text passes a megabyte.
  void SpillWrittenLines();
  // Lines made ahead (on another thread) as the bytes they are saved as.
  struct TMadeLines {
    std::string Bytes;                // each line followed by CR LF
    std::vector<std::uint32_t> Ends;  // where each line ends in Bytes, before its CR LF
    void Add(std::string_view line);
    void Append(const TMadeLines& more);
    void Clear() {
      Bytes.clear();
      Ends.clear();
    }
  };
  // Adds the lines after the written ones. Once a report spills, they go
  // ahead to its temporary file in one write (but the last two, which stay
  // in the list as SpillWrittenLines keeps them), instead of a list entry
  // each; the bytes saved are those of adding each line.
  void AddMadeLines(const TMadeLines& lines);
  // Gathers made lines into blocks of some kilobytes for AddMadeLines, which
  // does a few writes and list changes for each call. Flush before anything
  // else is added to the output.
  class TMadeLinesWriter {
   public:
    explicit TMadeLinesWriter(TAbstractReport& report) : report_(report) {}
    void Add(const TMadeLines& lines) {
      pending_.Append(lines);
      if (pending_.Bytes.size() >= kBlockBytes) Flush();
    }
    void AddLine(std::string_view line) {
      pending_.Add(line);
      if (pending_.Bytes.size() >= kBlockBytes) Flush();
    }
    void Flush() {
      report_.AddMadeLines(pending_);
      pending_.Clear();
    }

   private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    TAbstractReport& report_;
    TMadeLines pending_;
  };

  void WriteReportHeader();
  void WriteReportFooter();
  std::string WriteTimeUsed(std::string_view label, bool write);
  // The handler's "Time used for report (secs): " line, written before Finish.
  void WriteReportTimeLine(std::string_view seconds);
  void LoadXmlText();
  void WriteTextLine(std::string_view text);
  void WriteLineBreak();
  void AppendLine(std::string_view line);  // unchanged, in text and HTML only
  std::string ReplaceSubprogramWord(std::string_view text) const;

  void WriteLabelledText(std::string_view value, std::string_view label, int max_width,
                         int label_width);
  void WriteStringList(const std::vector<std::string>& lines);
  struct TTableSpec {
    std::string Caption;
    std::string Header;
    int Columns = 1;
    int LeftColumns = -1;
    bool WithTableTags = true;
    std::string CaptionClass;
    THtmlStrings HeaderClasses, HeaderWidths, RowClasses, RowWidths;
  };
  void WriteTable(const TTableSpec& spec, const std::vector<std::string>& lines);

  bool IsCancelled() const;
  // The handler starts it when report times are shown; the footer writes it.
  void StartReportTimer() { foundation::StartTimer(ReportTimer); }
  TReportFormat Format() const { return Format_; }
  int RunPosition() const { return RunPosition_; }
  const std::string& Title() const { return Title_; }
  const std::string& MainFile() const { return MainFile_; }
  const std::string& OutputFolder() const { return OutputFolder_; }
  int BannerWidth() const { return BannerWidth_; }
  bool OwnsOutput() const { return OwnsOutput_; }
  const foundation::IAutoStringList& Output() const { return Output_; }
  TXmlStreamWriter* Xml() { return Xml_.get(); }
  bool LookupOnly() const { return LookupOnly_; }
  // The body failed: Finish saves what was written, unless the writing
  // itself failed (the file it goes to is closed).
  void MarkFailed() { failed_ = true; }
  bool Failed() const { return failed_; }
  // Finish saves nothing of its own file, whose copy from an earlier run,
  // if any, stays (a report cut short by a stop from outside).
  void DiscardOutput() { discard_ = true; }
  // A second file the report writes (the Uses report's export), whole in
  // its temporary file: Finish commits it with the report's own file, both
  // or neither, so a failed one leaves the earlier pair as it was.
  void AddCompanionFile(std::unique_ptr<foundation::TAtomicFileWriter> writer);
  options::TSectionSet SectionSet = 0;
  bool IsIndexPage = false;

 protected:
  std::string DateTimeNow() const { return ReportDateTimeText(RunTime_); }

  bool FirstSectionPending = true;
  bool KeepBackup = false;
  foundation::TTimer ReportTimer;
  foundation::TTimer SectionTimer;
  bool SectionWritten = false;
  bool LookupOnly_ = false;
  std::string CurrentSectionTitle;
  int ItemCount = 0;
  bool OwnsOutput_ = false;
  std::string SubprogramWord;
  bool ShowImplLineNumber = false;
  foundation::IAutoStringList Output_;
  TReportFormat Format_ = TReportFormat::kText;
  int RunPosition_ = kRunPositionNotRun;
  TProjectHandler* Handler = nullptr;
  std::unique_ptr<TXmlStreamWriter> Xml_;
  std::string ProductName;
  std::string MainFile_;
  std::string ShownMainFile_;  // as the header lines show it
  std::string Title_;
  int BannerWidth_ = 76;
  int SectionIndexPosition = 0;
  bool UsesHtmlFrames = false, UseFrameBorder = false, ReportTimeStamp = false,
       ShowReportTime = false;
  std::string OutputFolder_;
  std::string StyleSheetPath, HeaderIncludePath, FooterIncludePath, IndexFrameStyleSheetPath,
      IndexFrameHeaderIncludePath, IndexFrameFooterIncludePath;
  std::string ClassAttention, ClassContents, ClassIdName, ClassIdType, ClassIdLocation,
      ClassLabel, ClassLegend, ClassMainHeader, ClassNumeric, ClassReportHeader,
      ClassSectionHeader, ClassTableBorder, ClassTableLegend;
  const foundation::TVelThread* CancelToken = nullptr;
  const std::atomic<bool>* RunCancel = nullptr;
  std::chrono::system_clock::time_point RunTime_;

 private:
  void AppendIncludeFile(const std::string& path);
  // Opens where the lines go ahead: straight into the report file's
  // temporary file when no page head is held (spill_at_ 0), else a file in
  // the report folder that Finish copies after the head.
  void OpenSpillFile();
  void WriteSpillBytes(std::string_view bytes);
  void SpillXmlLines();
  // Writes the lines spilled behind a page head to writer and drops their file.
  void CopySpilledLines(foundation::TAtomicFileWriter& writer, const std::string& file_name);
  bool Spilling() const { return spill_ || spill_writer_; }
  void CommitWithCompanions(foundation::TAtomicFileWriter& writer);
  void BackUpAndCommit(foundation::TAtomicFileWriter& writer, const std::string& file_name);
  std::vector<std::unique_ptr<foundation::TAtomicFileWriter>> companions_;
  bool opened_reports_ = false;  // this report's writer opened "reports"
  bool finished_ = false;
  bool failed_ = false;
  bool discard_ = false;
  // The lines spilled so far; they belong before Output_'s line spill_at_
  // (the lines before it are the page head, where the HTML section index
  // still goes). Without a head they are already in the report file's
  // temporary file (spill_writer_), else in spill_, a file without a name
  // in the report folder. Finish writes the report file from both; a report
  // ended without Finish leaves the old file.
  struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<foundation::TAtomicFileWriter> spill_writer_;
  std::unique_ptr<std::FILE, TFileCloser> spill_;
  int spill_at_ = 0;
  // A write of spilled lines failed: lines are lost, the report is not saved.
  bool spill_broken_ = false;
  std::string spill_failure_;
};

// Writes the lines as a UTF-8 file with a byte-order mark and CR LF line ends,
// through a temporary file that is renamed over the old one. Text lines
// (text) show their control characters (ShownControls): a name's raw line
// break or terminal escape never breaks a line of a text report.
void SaveReportLines(const foundation::TAutoStringList& lines, const std::string& file_name, bool text = false);
// The lines of text (split as SplitLines splits), each with CR LF, in pieces.
void WriteTextLinesTo(foundation::TAtomicFileWriter& writer, std::string_view text);
// Lines first..last-1, each with CR LF, in pieces.
void WriteLinesTo(foundation::TAtomicFileWriter& writer, const foundation::TAutoStringList& lines, int first,
                  int last, bool text = false);

}  // namespace reports::framework
