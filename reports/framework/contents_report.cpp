/*
 * Writes the contents page, which lists the names in ReportNames as links to the reports. Execute
 * writes header, body and footer in that order, and the body step first writes a separate frameset
 * file when frames are in use. The frameset shows this page in a narrow left frame and the first
 * report in the frame beside it. Both file names come from the same output folder and main file
 * name, so the frameset can refer to the page by its bare file name.
 */
#include "reports/framework/contents_report.h"

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"

namespace reports::framework {

TContentsReport::TContentsReport(const TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {
  IsIndexPage = true;
}

std::unique_ptr<TAbsCodeReport> TContentsReport::Make(const TReportPropertyBag& bag, int kind) {
  return std::make_unique<TContentsReport>(bag, kind);
}

// Builds a report from a format alone, without a property bag. Settings that would come from a bag
// must be set before anything that depends on them, such as the file name, is asked for.
std::unique_ptr<TAbsCodeReport> TContentsReport::MakeForLookup(TReportFormat format) {
  return std::make_unique<TContentsReport>(format);
}

std::string TContentsReport::MainBaseName() const {
  return foundation::ExtractFileBaseName(foundation::NormalizePath(MainFile_));
}

// With frames the main file's base name goes in front, as in "App_Contents.htm", matching
// "App_Index.htm" from FramesetFileName; without them the name is plain "Contents." plus the
// extension.
std::string TContentsReport::GetFileName() const {
  return foundation::IncludeTrailingPathDelimiter(OutputFolder_) +
         (UsesHtmlFrames ? MainBaseName() + "_" : std::string()) + "Contents." +
         std::string(FormatExtension(Format_));
}

std::string TContentsReport::FramesetFileName() const {
  return foundation::IncludeTrailingPathDelimiter(OutputFolder_) + MainBaseName() + "_Index.htm";
}

void TContentsReport::Execute() {
  WriteReportHeader();
  WriteBody();
  WriteReportFooter();
}

void TContentsReport::WriteFrameset() {
  const std::string border = UseFrameBorder ? "1" : "0";
  const std::string frameborder = UseFrameBorder ? "yes" : "no";
  // The folder is cut off because the frameset lies in the same one, so the link still works when
  // the folder is moved.
  const std::string contents = foundation::ExtractFileName(GetFileName());
  std::string text;
  auto line = [&](const std::string& l) { text += l + "\r\n"; };
  line("<html>");
  line("<head>");
  line("<frameset cols=180,*>");
  line("  <frame border=\"" + border + "\" frameborder=\"" + frameborder +
       "\" marginheight=\"0\" marginwidth=\"0\" name=\"menu\" target=\"main\" noResize "
       "scrolling=\"yes\" src=\"" + HtmlEscape(contents) + "\">");
  line("  <frame border=\"" + border + "\" frameborder=\"" + frameborder +
       "\" name=\"main\" noResize src=\"" + HtmlEscape(FirstPage) + ".htm\">");
  line("  <noframes>Your browser does not support frames!</noframes>");
  line("</frameset>");
  line("</head>");
  line("</html>");
  foundation::WriteFileAtomic(FramesetFileName(),
                              foundation::EncodeText(text, foundation::TTextEncoding::kAnsi),
                              foundation::TLinkRule::kReplace);
}

void TContentsReport::WriteBody() {
  if (UsesHtmlFrames) WriteFrameset();
  // Must be the frame name that WriteFrameset gives the right-hand frame; otherwise a click would
  // not load the report there. Without frames the target is empty.
  const std::string target = UsesHtmlFrames ? "main" : "";
  Output_->Add("<br>");
  Output_->Add(HtmlTableOn({}, {}));
  Output_->Add(HtmlTableRow({"", "Contents"}, {ClassReportHeader, ClassReportHeader}, {},
                            {"10", "10"}, {}, 0, true, true, true));
  Output_->Add(HtmlTableRowColspan({}, {}, 2, 0, true));
  for (const std::string& name : ReportNames) {
    // In a combined file the link names the real file and the anchor the
    // report writes before its title (its title after the word replacement).
    const std::string link =
        SeparateFiles ? foundation::StringReplaceAll(name, " ", "%20") + ".htm"
                      : CombinedFileName + "#" +
                            foundation::StrRemoveChars(ReplaceSubprogramWord(name), " ");
    Output_->Add(HtmlTableRow({"", HtmlHRef(link, ReplaceSubprogramWord(name), true, {}, {}, {}, target)},
                              {ClassContents, ClassContents}, {}, {"10", "10"}, {}, 0, false, false,
                              true));
  }
  Output_->Add(HtmlTableOff(0));
  // Comes after the table is closed, so with no reports the page shows the heading row and then
  // this line below it.
  if (ReportNames.empty()) Output_->Add("(none)<br>");
}

}  // namespace reports::framework
