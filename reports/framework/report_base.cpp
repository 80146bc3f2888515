#include "reports/framework/report_base.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <iomanip>
#include <sstream>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"

namespace reports::framework {

namespace {
// The lines SplitLines gives (CR LF, LF or CR ends one; a last line end adds
// no empty line), each with CR LF, handed to write in pieces of about a
// megabyte.
template <typename Write>
void ForTextLinePieces(std::string_view text, Write write) {
  constexpr std::size_t kPiece = 1 << 20;
  std::string bytes;
  bytes.reserve(kPiece + 4096);
  std::size_t start = 0;
  const auto add_line = [&](std::size_t end) {
    bytes.append(text.substr(start, end - start));
    bytes += "\r\n";
    if (bytes.size() >= kPiece) {
      write(std::string_view(bytes));
      bytes.clear();
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    add_line(i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) add_line(text.size());
  if (!bytes.empty()) write(std::string_view(bytes));
}
}  // namespace

using foundation::TAutoStringList;

namespace {

// A report folder is the program's: a link planted in it is replaced, never
// written through to a file outside.
constexpr foundation::TLinkRule kReportLinks = foundation::TLinkRule::kReplace;

// A line of a text report as saved: its control characters shown as text
// (a name's terminal escape), CR LF kept (the lines of an excerpt that one
// entry holds), a lone CR or LF (a name's) shown as well.
std::string ShownTextLine(std::string_view line) {
  std::string shown = foundation::ShownControls(line, true);
  if (shown.find_first_of("\r\n") == std::string::npos) return shown;
  std::string out;
  out.reserve(shown.size() + 8);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Whether text needs nothing shown: no control character but tabs and CR LF
// pairs. Every byte of a text report passes here, so eight at a time are
// looked at first: a word with no byte below 0x20, no 0x7F and no 0xC2 (the
// lead byte of the C1 controls) is plain.
bool PlainTextBytes(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto has_below = [](std::uint64_t w, std::uint64_t n) { return ((w - kOnes * n) & ~w & kHigh) != 0; };
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + i, sizeof w);
      if (!has_below(w, 0x20) && !has_below(w ^ (kOnes * 0x7F), 1) && !has_below(w ^ (kOnes * 0xC2), 1)) {
        i += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b >= 0x20 && b != 0x7F && b != 0xC2) || b == '\t') {
      ++i;
    } else if (b == '\r' && i + 1 < size && text[i + 1] == '\n') {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Appends a line as a text report saves it (ShownTextLine), without a copy
// for the lines that hold nothing to show: nearly all.
void AppendTextLine(std::string& bytes, std::string_view line) {
  if (PlainTextBytes(line)) bytes += line;
  else bytes += ShownTextLine(line);
}

constexpr std::string_view kCancelLine = "Cancelled by user, report may be incomplete!";

std::string Centred(std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  if (length >= width - 2) return std::string(text);
  const int d = width - length - 2;
  return std::string(d / 2, ' ') + std::string(text) + std::string(d - d / 2, ' ');
}

std::string CountText(int count) { return count < 0 ? "unknown" : std::to_string(count); }

// The k-th field (from 1) of a table line: leading blanks and control
// characters skipped, then fields separated by ";".
std::string FieldOf(std::string_view line, int k) {
  std::size_t pos = 0;
  while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= ' ') ++pos;
  line.remove_prefix(pos);
  for (int i = 1; i < k; ++i) {
    const std::size_t sep = line.find(';');
    if (sep == std::string_view::npos) return {};
    line.remove_prefix(sep + 1);
  }
  return std::string(line.substr(0, line.find(';')));
}

// Word wrap at blanks, tabs and hyphens, never inside quoted text; a word
// longer than the width stays whole. A hyphen ends its line, a blank at the
// break is dropped.
std::vector<std::string> WrapText(std::string_view text, int max_width) {
  std::vector<std::string> pieces;  // each piece ends after a break character
  std::string piece;
  bool quoted = false;
  for (char c : text) {
    piece += c;
    if (c == '"' || c == '\'') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t' || c == '-')) {
      pieces.push_back(std::move(piece));
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& p : pieces) {
    const std::string trimmed = foundation::TrimRight(line + p);
    if (!line.empty() && static_cast<int>(trimmed.size()) > max_width) {
      lines.push_back(foundation::TrimRight(line));
      line = p;
    } else {
      line += p;
    }
  }
  if (!foundation::TrimRight(line).empty() || lines.empty()) lines.push_back(foundation::TrimRight(line));
  return lines;
}

}  // namespace

std::string_view FormatExtension(TReportFormat format) {
  switch (format) {
    case TReportFormat::kHtml: return "htm";
    case TReportFormat::kXml: return "xml";
    default: return "txt";
  }
}

std::string ReportDateTimeText(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y-%m-%d %H:%M:%S");
  return out.str();
}

std::string FormatHeader(std::string_view title, int hits, std::string_view code,
                         std::string_view mask, int old_hits, bool append_colon,
                         bool with_counts) {
  std::string text;
  if (!mask.empty()) {
    text = foundation::StringReplaceAll(mask, "%C", code);
    text = foundation::StringReplaceAll(text, "%H", title);
    text = foundation::StringReplaceAll(text, "%1", CountText(hits));
    text = foundation::StringReplaceAll(text, "%2", CountText(old_hits));
  } else {
    if (with_counts) {
      if (hits != options::THitCounts::kNotWritten) text += "(" + std::to_string(hits) + ") ";
      if (old_hits != options::THitCounts::kNotWritten) text += " [" + std::to_string(old_hits) + "] ";
    }
    text += title;
  }
  if (append_colon) text += ':';
  return text;
}

std::string AnchorOfTitle(std::string_view title) {
  return foundation::StrRemoveChars(title, " \":");
}

TAbstractReport::TAbstractReport(const TReportPropertyBag& bag)
    : SubprogramWord(bag.SubprogramWord),
      ShowImplLineNumber(bag.ShowImplLineNumber),
      Format_(bag.Format),
      RunPosition_(bag.RunPosition),
      Handler(bag.Handler),
      ProductName(bag.ProductName),
      MainFile_(bag.MainFile),
      Title_(bag.Title),
      RunTime_(bag.RunTime) {
  // A file name's line ends and stray bytes would break the header's lines.
  ShownMainFile_ = foundation::ShownAsLine(MainFile_);
  BannerWidth_ = ShownMainFile_.size() < 75 ? 76 : static_cast<int>(ShownMainFile_.size()) + 2;
  Output_ = bag.SharedOutput;
  if (!Output_) {
    Output_ = TAutoStringList::Create();
    OwnsOutput_ = true;
  }
  if (Format_ == TReportFormat::kXml) {
    // The first report that writes into an empty combined file opens it, also
    // when the report planned as first did not run (after a parse error).
    const bool opens_combined = !OwnsOutput_ && (RunPosition_ == kRunPositionFirst || !Output_->HasItems());
    Xml_ = std::make_unique<TXmlStreamWriter>(true, OwnsOutput_ || opens_combined);
    if (opens_combined) {
      Xml_->OpenElement("reports");
      opened_reports_ = true;
    }
    Xml_->OpenElement("report", "name=\"" + XmlEscape(ReplaceSubprogramWord(Title_)) + "\"");
  }
  UsesHtmlFrames = bag.UsesHtmlFrames;
  UseFrameBorder = bag.UseFrameBorder;
  KeepBackup = bag.KeepBackup;
  ReportTimeStamp = bag.ReportTimeStamp;
  ShowReportTime = bag.ShowReportTime;
  OutputFolder_ = bag.OutputFolder;
  StyleSheetPath = bag.StyleSheetPath;
  HeaderIncludePath = bag.HeaderIncludePath;
  FooterIncludePath = bag.FooterIncludePath;
  IndexFrameStyleSheetPath = bag.IndexFrameStyleSheetPath;
  IndexFrameHeaderIncludePath = bag.IndexFrameHeaderIncludePath;
  IndexFrameFooterIncludePath = bag.IndexFrameFooterIncludePath;
  CancelToken = bag.CancelToken;
  RunCancel = bag.RunCancel;
  FirstSectionPending = true;
}

TAbstractReport::TAbstractReport(TLookupOnly, TReportFormat format) : Format_(format) {
  LookupOnly_ = true;
  finished_ = true;
}

TAbstractReport::~TAbstractReport() = default;

bool TAbstractReport::IsCancelled() const {
  return (CancelToken && CancelToken->IsTerminated()) || (RunCancel && RunCancel->load());
}

void TAbstractReport::WriteTextLine(std::string_view text) {
  if (Format_ == TReportFormat::kText)
    Output_->Add(text);
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add(std::string(text) + "<br>");
}

void TAbstractReport::WriteLineBreak() {
  if (Format_ == TReportFormat::kText)
    Output_->Add("");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("<br>");
}

void TAbstractReport::AppendLine(std::string_view line) {
  if (Format_ != TReportFormat::kXml) Output_->Add(line);
}

std::string TAbstractReport::ReplaceSubprogramWord(std::string_view text) const {
  if (SubprogramWord.empty()) return std::string(text);
  std::string upper = SubprogramWord;
  upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
  std::string result = foundation::StringReplaceAll(text, "subprogram", SubprogramWord);
  return foundation::StringReplaceAll(result, "Subprogram", upper);
}

void TAbstractReport::WriteStyleSheet() {
  for (const std::string& line : BuiltInStyleSheet()) Output_->Add(line);
}

void TAbstractReport::AppendIncludeFile(const std::string& path) {
  // An HTML fragment: a pipe or a device named instead would block the run
  // or never end, a huge file would be copied into every page.
  constexpr std::int64_t kMaxIncludeBytes = std::int64_t{1} << 20;
  const foundation::TDecodedText text = foundation::ReadBoundedTextFile(path, kMaxIncludeBytes, "The include file");
  for (const std::string& line : foundation::SplitLines(text.text)) Output_->Add(line + "<br>");
}

void TAbstractReport::WriteHtmlHead(std::string_view generator, std::string_view style_sheet_path,
                                    std::string_view header_include_path) {
  Output_->Add("<html>");
  Output_->Add(HtmlComment("This file was generated by " + std::string(generator) + " at " +
                           DateTimeNow()));
  Output_->Add("<head>");
  Output_->Add(HtmlTitle(RunPosition_ == kRunPositionFirst ? ShownMainFile_ : ReplaceSubprogramWord(Title_), 2));
  if (!foundation::Trim(style_sheet_path).empty())
    Output_->Add(HtmlLinkRelStylesheet(style_sheet_path, 2));
  else
    WriteStyleSheet();
  Output_->Add("</head>");
  Output_->Add(HtmlBodyOn({}, {}, 0));
  if (!header_include_path.empty()) AppendIncludeFile(std::string(header_include_path));
}

void TAbstractReport::WriteReportHeader() {
  const std::string title = ReplaceSubprogramWord(Title_);
  switch (Format_) {
    case TReportFormat::kText: {
      const std::string stars(BannerWidth_, '*');
      WriteTextLine(stars);
      WriteTextLine("*" + Centred(title + " for", BannerWidth_) + "*");
      WriteTextLine("*" + Centred(ShownMainFile_, BannerWidth_) + "*");
      if (ReportTimeStamp) WriteTextLine("*" + Centred(DateTimeNow(), BannerWidth_) + "*");
      WriteTextLine(stars);
      WriteLineBreak();
      break;
    }
    case TReportFormat::kHtml: {
      const int pos = RunPosition_;
      // A page starts with the first report of a combined file or with each own file.
      if (pos == kRunPositionFirst || pos > kRunPositionOwnFile) {
        if (IsIndexPage && UsesHtmlFrames)
          WriteHtmlHead(ProductName, IndexFrameStyleSheetPath, IndexFrameHeaderIncludePath);
        else
          WriteHtmlHead(ProductName, StyleSheetPath, HeaderIncludePath);
      }
      if (pos >= kRunPositionFirst && pos <= kRunPositionLast) AppendLine(HtmlAnchor(foundation::StrRemoveChars(title, " "), 0));
      if (!IsIndexPage) {
        if (!OwnsOutput_) AppendLine("<hr><br>");
        WriteTextLine(HtmlText(title + " for " + ShownMainFile_, ClassReportHeader, 0, true));
        if (ReportTimeStamp) WriteTextLine(HtmlText(DateTimeNow(), ClassReportHeader, 0, true));
        WriteLineBreak();
        SectionIndexPosition = Output_->GetCount();
      }
      break;
    }
    case TReportFormat::kXml:
      if (ReportTimeStamp) Xml_->WriteElement("created", DateTimeNow());
      break;
  }
}

void TAbstractReport::WriteReportTimeLine(std::string_view seconds) {
  const std::string line = "Time used for report (secs): " + std::string(seconds);
  switch (Format_) {
    case TReportFormat::kText:
      Output_->Add("");
      Output_->Add(line);
      Output_->Add("");
      break;
    case TReportFormat::kHtml:
      Output_->Add("<br>");
      Output_->Add(line + "<br>");
      Output_->Add("<br>");
      break;
    case TReportFormat::kXml:
      Xml_->WriteElement("time_used", seconds);
      break;
  }
}

void TAbstractReport::WriteReportFooter() {
  const int pos = RunPosition_;
  if (pos == kRunPositionFirst || pos == kRunPositionMiddle) {
    WriteLineBreak();
    WriteLineBreak();
  }
  // The report's own time line goes before the page end, inside the body.
  if (ReportTimer && !IsIndexPage) WriteReportTimeLine(foundation::StopTimer(ReportTimer));
  if (Format_ == TReportFormat::kHtml && (pos == kRunPositionLast || pos > kRunPositionOwnFile)) {
    const std::string& footer =
        IsIndexPage && UsesHtmlFrames ? IndexFrameFooterIncludePath : FooterIncludePath;
    if (!footer.empty()) AppendIncludeFile(footer);
    Output_->Add(HtmlBodyOff(0));
    Output_->Add("</html>");
  }
  if (Format_ == TReportFormat::kHtml && !IsIndexPage && SectionIndexPosition > 0) {
    TAutoStringList lines;
    FillSectionIndex(lines);
    for (int i = 0; i < lines.GetCount(); ++i)
      Output_->Insert(SectionIndexPosition + i, lines.GetString(i));
    // The spilled lines follow the index.
    if (Spilling() && SectionIndexPosition <= spill_at_) spill_at_ += lines.GetCount();
  }
}

void TAbstractReport::WriteSectionHeader(std::string_view title, int hits, std::string_view mask,
                                         std::string_view code, int old_hits, bool with_anchor,
                                         bool with_counts) {
  CurrentSectionTitle = ReplaceSubprogramWord(title);
  const std::string header =
      FormatHeader(CurrentSectionTitle, hits, code, mask, old_hits, true, with_counts);
  switch (Format_) {
    case TReportFormat::kText:
      Output_->Add(header);
      Output_->Add(std::string(std::max<std::size_t>(BannerWidth_, header.size()), '-'));
      Output_->Add("");
      break;
    case TReportFormat::kHtml:
      if (!FirstSectionPending) Output_->Add("<hr><br>");
      if (with_anchor) Output_->Add(HtmlAnchor(AnchorOfTitle(CurrentSectionTitle), 0));
      Output_->Add(HtmlText(header, ClassSectionHeader, 0, true) + "<br><br>");
      break;
    case TReportFormat::kXml: {
      std::string attributes = "name=\"" + XmlEscape(CurrentSectionTitle) + "\"";
      if (with_counts) {
        // -1 (not written) and -2 (never counted) are no counts at all.
        if (hits >= 0) attributes += " count=\"" + std::to_string(hits) + "\"";
        if (old_hits >= 0) attributes += " oldcount=\"" + std::to_string(old_hits) + "\"";
      }
      Xml_->OpenElement("section", attributes);
      break;
    }
  }
  FirstSectionPending = false;
}

std::string TAbstractReport::WriteTimeUsed(std::string_view label, bool write) {
  const std::string seconds = foundation::StopTimer(SectionTimer);
  const std::string text = std::string(label) + " " + seconds;
  if (write) {
    if (Format_ == TReportFormat::kXml) {
      Xml_->WriteElement("time_used", seconds);
    } else {
      WriteLineBreak();
      WriteTextLine(text);
      WriteLineBreak();
    }
  }
  return text;
}

void TAbstractReport::LoadXmlText() {
  Output_->Clear();
  for (std::string& line : foundation::SplitLines(Xml_->Text())) Output_->Add(line);
}

void TAbstractReport::Finish() {
  if (finished_) return;
  finished_ = true;
  // A failed write closed the report's file, or lost lines spilled ahead:
  // what is left would be a torn report, never to replace the earlier one.
  const bool writer_broken = spill_broken_ || (failed_ && spill_writer_ && !spill_writer_->IsOpen());
  if ((discard_ || writer_broken) && OwnsOutput_) {
    // The temporary files go (the writer's destructor removes its own); so
    // do the companions, which belong with this file or not at all.
    companions_.clear();
    spill_writer_.reset();
    spill_.reset();
    Output_->Clear();
    ReportTimer.reset();
    Xml_.reset();
    return;
  }
  if (IsCancelled() && Format_ != TReportFormat::kXml) {
    std::string line(kCancelLine);
    if (Format_ == TReportFormat::kHtml) line += "<br>";
    // Keep the page end last: the line goes before "</body>" when it is there.
    const int count = Output_->GetCount();
    if (Format_ == TReportFormat::kHtml && count >= 2 && Output_->GetString(count - 1) == "</html>" &&
        Output_->GetString(count - 2) == HtmlBodyOff(0))
      Output_->Insert(count - 2, line);
    else
      Output_->Add(line);
  }
  if (OwnsOutput_) {
    const std::string file_name = GetFileName();
    if (Format_ == TReportFormat::kXml) {
      Xml_->CloseElement();
      // Straight from the writer's text, as LoadXmlText and the save would
      // write it, without a list of its lines beside it.
      Output_->Clear();
      std::unique_ptr<foundation::TAtomicFileWriter> writer = std::move(spill_writer_);
      if (!writer) {
        writer = std::make_unique<foundation::TAtomicFileWriter>(file_name, kReportLinks);
        writer->Write("\xEF\xBB\xBF");
        CopySpilledLines(*writer, file_name);
      }
      WriteTextLinesTo(*writer, Xml_->Text());
      BackUpAndCommit(*writer, file_name);
      ReportTimer.reset();
      Xml_.reset();
      return;
    }
    if (spill_writer_) {
      WriteLinesTo(*spill_writer_, *Output_, spill_at_, Output_->GetCount(), Format_ == TReportFormat::kText);
      Output_->Clear();
      BackUpAndCommit(*spill_writer_, file_name);
      spill_writer_.reset();
    } else if (spill_) {
      foundation::TAtomicFileWriter writer(file_name, kReportLinks);
      writer.Write("\xEF\xBB\xBF");
      WriteLinesTo(writer, *Output_, 0, spill_at_, Format_ == TReportFormat::kText);
      CopySpilledLines(writer, file_name);
      WriteLinesTo(writer, *Output_, spill_at_, Output_->GetCount(), Format_ == TReportFormat::kText);
      spill_.reset();
      Output_->Clear();
      BackUpAndCommit(writer, file_name);
    } else {
      foundation::TAtomicFileWriter writer(file_name, kReportLinks);
      writer.Write("\xEF\xBB\xBF");
      WriteLinesTo(writer, *Output_, 0, Output_->GetCount(), Format_ == TReportFormat::kText);
      BackUpAndCommit(writer, file_name);
    }
  } else if (Format_ == TReportFormat::kXml) {
    Xml_->CloseElement();
    if (RunPosition_ == kRunPositionLast) {
      if (opened_reports_) {
        Xml_->CloseElement();
      } else {
        // This writer never opened "reports": its closing tag stands at column 0.
        Xml_->SetIndentCount(Xml_->IndentCount() - 2);
        Xml_->WriteIndent();
        Xml_->WriteLine("</reports>");
      }
    }
    for (std::string& line : foundation::SplitLines(Xml_->Text())) Output_->Add(line);
  }
  if (!OwnsOutput_ && !companions_.empty()) {
    std::vector<foundation::TAtomicFileWriter*> writers;
    for (auto& companion : companions_) writers.push_back(companion.get());
    foundation::CommitTogether(writers);
    companions_.clear();
  }
  ReportTimer.reset();
  Xml_.reset();
}

void TAbstractReport::AddCompanionFile(std::unique_ptr<foundation::TAtomicFileWriter> writer) {
  companions_.push_back(std::move(writer));
}

void TAbstractReport::BackUpAndCommit(foundation::TAtomicFileWriter& writer, const std::string& file_name) {
  // The backup is taken once the new file is whole on disk: a write that
  // fails leaves the earlier report under its own name.
  writer.Seal();
  if (KeepBackup) foundation::BackupFile(file_name);
  CommitWithCompanions(writer);
}

void TAbstractReport::CommitWithCompanions(foundation::TAtomicFileWriter& writer) {
  // The report's own file last: a failed companion leaves it as it was.
  std::vector<foundation::TAtomicFileWriter*> writers;
  for (auto& companion : companions_) writers.push_back(companion.get());
  writers.push_back(&writer);
  foundation::CommitTogether(writers);
  companions_.clear();
}

void TAbstractReport::CopySpilledLines(foundation::TAtomicFileWriter& writer, const std::string& file_name) {
  if (!spill_) return;
  // Read as written, through its descriptor: every byte of it was written
  // (WriteSpillBytes checks each write), none waits in a stream's buffer.
  const int fd = ::fileno(spill_.get());
  std::string piece(1 << 20, '\0');
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, piece.data(), piece.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      spill_broken_ = true;
      throw foundation::EOwnHandledError("Cannot create file \"" + file_name + "\". " + std::strerror(errno));
    }
    if (n == 0) break;
    writer.Write(std::string_view(piece.data(), static_cast<std::size_t>(n)));
    at += n;
  }
  spill_.reset();
}

void TAbstractReport::OpenSpillFile() {
  if (Spilling()) return;
  const std::string file_name = GetFileName();
  // A backup renames a linked report file's link, after which the writer,
  // made for the file the link named, would write the wrong file.
  struct stat link {};
  const bool linked = KeepBackup && ::lstat(file_name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if (spill_at_ == 0 && !linked) {
    spill_writer_ = std::make_unique<foundation::TAtomicFileWriter>(file_name, kReportLinks);
    spill_writer_->Write("\xEF\xBB\xBF");
    return;
  }
  // A file without a name in the report folder (none is ever left behind);
  // the system's temporary folder only where the folder's file system has none.
  std::string folder = foundation::ExtractFileDir(file_name);
  if (folder.empty()) folder = ".";
  if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); fd >= 0) {
    spill_.reset(::fdopen(fd, "w+b"));
    if (!spill_) ::close(fd);
  }
  if (!spill_) spill_.reset(std::tmpfile());
  if (!spill_) throw foundation::EOwnHandledError("Cannot create a temporary file for " + file_name);
}

void TAbstractReport::WriteSpillBytes(std::string_view bytes) {
  if (spill_writer_) {
    spill_writer_->Write(bytes);
    return;
  }
  if (spill_broken_) throw foundation::EOwnHandledError(spill_failure_);
  // Straight to the descriptor, each write checked: a stream would keep the
  // last bytes in its buffer and lose them, unsaid, when a later flush fails.
  const int fd = ::fileno(spill_.get());
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The report cannot be whole: Finish keeps the earlier file.
      spill_broken_ = true;
      spill_failure_ = "Cannot create file \"" + GetFileName() + "\". " + std::strerror(errno);
      throw foundation::EOwnHandledError(spill_failure_);
    }
    done += static_cast<std::size_t>(n);
  }
}

void TAbstractReport::SpillXmlLines() {
  // The XML text held before its complete lines go ahead; as small as
  // the text spill's blocks, as every report that runs at once holds one.
  constexpr std::size_t kSpillBytes = std::size_t{1} << 18;
  if (Xml_->Text().size() < kSpillBytes) return;
  OpenSpillFile();
  const std::string lines = Xml_->TakeCompleteLines();
  ForTextLinePieces(lines, [this](std::string_view piece) { WriteSpillBytes(piece); });
}

void TAbstractReport::SpillWrittenLines() {
  // Lines held before the first spill; a report below it is saved in one go.
  constexpr int kSpillLines = 4096;
  if (!OwnsOutput_ || finished_ || LookupOnly_) return;
  if (Format_ == TReportFormat::kXml) {
    if (Xml_) SpillXmlLines();
    return;
  }
  const int count = Output_->GetCount();
  if (count < kSpillLines) return;
  // The page head stays: the HTML section index is inserted at its end when
  // the report ends. So do the last two lines: the cancel line may go before
  // the page end.
  int head = Spilling() ? spill_at_ : 0;
  if (!Spilling() && Format_ == TReportFormat::kHtml && !IsIndexPage && SectionIndexPosition > 0)
    head = std::min(SectionIndexPosition, count);
  const int last = count - 2;
  if (last - head < kSpillLines / 2) return;
  if (!Spilling()) {
    spill_at_ = head;
    OpenSpillFile();
  }
  // Written in blocks of about 256 KiB: a block lives beside the lines it
  // copies, in every report that spills at once.
  constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
  std::string bytes;
  bytes.reserve(kBlockBytes + 4096);
  const bool text = Format_ == TReportFormat::kText;
  for (int i = head; i < last; ++i) {
    if (text) AppendTextLine(bytes, Output_->GetString(i));
    else bytes += Output_->GetString(i);
    bytes += "\r\n";
    if (bytes.size() >= kBlockBytes || i + 1 == last) {
      WriteSpillBytes(bytes);
      bytes.clear();
    }
  }
  std::vector<std::string> kept;
  kept.reserve(static_cast<std::size_t>(head + count - last));
  for (int i = 0; i < head; ++i) kept.push_back(Output_->GetString(i));
  for (int i = last; i < count; ++i) kept.push_back(Output_->GetString(i));
  Output_->Clear();
  for (const std::string& line : kept) Output_->Add(line);
}

void TAbstractReport::TMadeLines::Add(std::string_view line) {
  Bytes += line;
  Ends.push_back(static_cast<std::uint32_t>(Bytes.size()));
  Bytes += "\r\n";
}

void TAbstractReport::TMadeLines::Append(const TMadeLines& more) {
  const auto base = static_cast<std::uint32_t>(Bytes.size());
  Bytes += more.Bytes;
  for (std::uint32_t end : more.Ends) Ends.push_back(base + end);
}

void TAbstractReport::AddMadeLines(const TMadeLines& lines) {
  const std::size_t count = lines.Ends.size();
  auto line = [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : lines.Ends[i - 1] + 2;
    return std::string_view(lines.Bytes).substr(begin, lines.Ends[i] - begin);
  };
  // Only an open spill file takes lines ahead; the last two stay listed.
  if (!Spilling() || !OwnsOutput_ || finished_ || LookupOnly_ || Format_ == TReportFormat::kXml || count < 2) {
    for (std::size_t i = 0; i < count; ++i) Output_->Add(line(i));
    return;
  }
  const int listed = Output_->GetCount();
  const bool text = Format_ == TReportFormat::kText;
  std::string bytes;
  for (int i = spill_at_; i < listed; ++i) {
    if (text) AppendTextLine(bytes, Output_->GetString(i));
    else bytes += Output_->GetString(i);
    bytes += "\r\n";
  }
  if (!bytes.empty()) WriteSpillBytes(bytes);
  for (int i = listed - 1; i >= spill_at_; --i) Output_->Delete(i);
  if (count > 2) {
    // Made lines end at their CR LF, which stay.
    const std::string_view made = std::string_view(lines.Bytes).substr(0, lines.Ends[count - 3] + 2);
    WriteSpillBytes(text && !PlainTextBytes(made) ? std::string_view(ShownTextLine(made)) : made);
  }
  Output_->Add(line(count - 2));
  Output_->Add(line(count - 1));
}

void TAbstractReport::WriteLabelledText(std::string_view value, std::string_view label,
                                        int max_width, int label_width) {
  std::string padded(label);
  if (static_cast<int>(padded.size()) < label_width) padded.resize(label_width, ' ');
  if (value.empty()) {
    WriteTextLine(padded + "- ");
    return;
  }
  const std::vector<std::string> lines = WrapText(value, max_width);
  WriteTextLine(padded + lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i)
    WriteTextLine(std::string(label_width, ' ') + lines[i]);
}

void TAbstractReport::WriteStringList(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Format_ == TReportFormat::kXml)
      Xml_->WriteElement("item", lines[i], "id=\"" + std::to_string(i + 1) + "\"");
    else
      WriteTextLine(lines[i]);
  }
}

void TAbstractReport::WriteTable(const TTableSpec& spec, const std::vector<std::string>& lines) {
  if (Format_ != TReportFormat::kHtml) {
    WriteStringList(lines);
    return;
  }
  THtmlAlignArray aligns;
  for (int i = 0; i < spec.Columns; ++i)
    aligns.push_back(spec.LeftColumns == -1 || i < spec.LeftColumns ? THtmlAlign::haLeft
                                                                    : THtmlAlign::haRight);
  auto fields = [&](std::string_view line) {
    THtmlStrings cells;
    for (int k = 1; k <= spec.Columns; ++k) cells.push_back(foundation::Trim(FieldOf(line, k)));
    return cells;
  };
  if (spec.WithTableTags) Output_->Add(HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  try {
    if (!spec.Caption.empty())
      Output_->Add(HtmlTableRowColspan(spec.Caption, spec.CaptionClass, spec.Columns, 0, true));
    if (!spec.Header.empty())
      Output_->Add(HtmlTableRow(fields(spec.Header), spec.HeaderClasses, aligns, spec.HeaderWidths,
                                {}, 0, false, true, true));
    for (const std::string& line : lines) {
      if (line.empty())
        Output_->Add(HtmlTableRowColspan({}, {}, spec.Columns, 0, true));
      else
        Output_->Add(HtmlTableRow(fields(line), spec.RowClasses, aligns, spec.RowWidths, {}, 0,
                                  false, false, true));
    }
  } catch (...) {
    if (spec.WithTableTags) Output_->Add(HtmlTableOff(0));
    throw;
  }
  if (spec.WithTableTags) Output_->Add(HtmlTableOff(0));
}

void WriteLinesTo(foundation::TAtomicFileWriter& writer, const TAutoStringList& lines, int first, int last,
                  bool text) {
  // In pieces of about a megabyte: never a second copy of a whole report.
  constexpr std::size_t kPiece = 1 << 20;
  std::string bytes;
  bytes.reserve(kPiece + 4096);
  for (int i = first; i < last; ++i) {
    if (text) AppendTextLine(bytes, lines.GetString(i));
    else bytes += lines.GetString(i);
    bytes += "\r\n";
    if (bytes.size() >= kPiece) {
      writer.Write(bytes);
      bytes.clear();
    }
  }
  writer.Write(bytes);
}


void WriteTextLinesTo(foundation::TAtomicFileWriter& writer, std::string_view text) {
  ForTextLinePieces(text, [&](std::string_view piece) { writer.Write(piece); });
}

void SaveReportLines(const TAutoStringList& lines, const std::string& file_name, bool text) {
  foundation::TAtomicFileWriter writer(file_name, kReportLinks);
  writer.Write("\xEF\xBB\xBF");
  WriteLinesTo(writer, lines, 0, lines.GetCount(), text);
  writer.Commit();
}

}  // namespace reports::framework
