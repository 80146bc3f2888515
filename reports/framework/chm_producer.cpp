/*
 * Gathers sitemap markup and file names in three lists as the calls arrive, so the order of the
 * calls becomes the order inside the help project. WriteProjectFiles frames those lists and saves
 * them; it reads them without clearing, so a second call writes the earlier entries again. Compile
 * passes on just the name of the saved project, so WriteProjectFiles has to run before it.
 * Contents and index entries go through one formatter and are therefore escaped alike.
 */
#include "reports/framework/chm_producer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/process.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "reports/framework/html_writer.h"

namespace reports::framework {

namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Directories usually carry the execute bit too, so X_OK alone would accept them. The error_code
  // overload makes a missing or unreadable path give false instead of throwing.
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindHelpCompiler(const std::string& CompilerPath) {
  if (CompilerPath.empty()) return {};
  if (CompilerPath.find('/') != std::string::npos)
    return IsExecutableFile(CompilerPath) ? CompilerPath : std::string();
  const char* path_env = std::getenv("PATH");
  for (const std::string& dir : foundation::SplitTheString(path_env ? path_env : "", ':')) {
    // An empty PATH element means the current directory, as in a shell: "/usr/bin::/opt" tries
    // /usr/bin, then ".", then /opt.
    const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / CompilerPath;
    if (IsExecutableFile(candidate)) return candidate.string();
  }
  return {};
}

TChmProducer::TChmProducer(std::string ProjectName, std::string_view Folder)
    : folder_(foundation::IncludeTrailingPathDelimiter(Folder)),
      project_name_(std::move(ProjectName)) {}

// Leaves the body element open; the caller adds its lists and then calls WriteSitemapFooter to
// close it.
void TChmProducer::WriteSitemapHeader(foundation::TAutoStringList& Lines) const {
  Lines.Add(R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">)");
  Lines.Add("<html>");
  Lines.Add("<head>");
  Lines.Add(R"(<meta name="GENERATOR" content="Microsoft&reg; HTML Help Workshop 4.1">)");
  Lines.Add("<!-- Sitemap 1.0 -->");
  Lines.Add("</head>");
  Lines.Add("<body>");
}

void TChmProducer::WriteSitemapFooter(foundation::TAutoStringList& Lines) const {
  Lines.Add("</body>");
  Lines.Add("</html>");
}

// Names and links are escaped: a report title with "&" or "<" must not break
// the contents file, and an escaped link still names the anchor the report
// wrote (anchors are escaped the same way).
void TChmProducer::AddSitemapEntry(foundation::TAutoStringList& lines, std::string_view name,
                                   std::string_view local) {
  lines.Add(R"(<li> <object type="text/sitemap">)");
  lines.Add(R"(<param name="Name" value=")" + HtmlEscape(name) + R"(">)");
  // An empty link leaves the parameter out altogether, which makes the entry a title that opens no
  // page. AddContentsHeading relies on this.
  if (!local.empty()) lines.Add(R"(<param name="Local" value=")" + HtmlEscape(local) + R"(">)");
  lines.Add("</object>");
}

void TChmProducer::AddIndexEntry(std::string_view Name, std::string_view Local) {
  AddSitemapEntry(*index_entries_, Name, Local);
}

void TChmProducer::AddContentsHeading(std::string_view Name) { AddContentsEntry(Name, {}); }

void TChmProducer::AddContentsEntry(std::string_view Name, std::string_view Local) {
  AddSitemapEntry(*contents_entries_, Name, Local);
}

void TChmProducer::AddFile(std::string_view FileName) { files_->Add(std::string(FileName)); }

void TChmProducer::AddFiles(std::string_view Extension) {
  // The extension comes without its dot: "htm" becomes ".htm", which matches "A.HTM" but not
  // "a.html", while passing ".htm" would look for "..htm".
  const std::string wanted = "." + std::string(Extension);
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields the end iterator here, so no names are added and nothing
  // is thrown.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::error_code type_ec;
    if (!entry.is_regular_file(type_ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden
    if (foundation::SameText(entry.path().extension().string(), wanted)) names.push_back(name);
  }
  // Letter case aside, names sort in the program's one ordinal order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = foundation::CompareText(a, b);
    // Names that differ only in case need a tie-break, since std::sort is not stable and directory
    // order is unspecified. "A.htm" and "a.htm" compare equal as text, then byte order puts
    // "A.htm" first.
    return c != 0 ? c < 0 : a < b;
  });
  for (const auto& name : names) files_->Add(name);
}

// Nests the following entries under the one added last. Each call needs its own EndContentsLevel,
// as nothing here checks the balance; the outermost list comes from WriteProjectFiles and needs no
// call.
void TChmProducer::BeginContentsLevel() { contents_entries_->Add("<ul>"); }

void TChmProducer::EndContentsLevel() { contents_entries_->Add("</ul>"); }

void TChmProducer::Compile(const std::string& CompilerPath, const std::string& WorkFolder) {
  const std::string program = FindHelpCompiler(CompilerPath);
  if (program.empty())
    throw foundation::EOwnHandledError(CompilerPath.empty() ? std::string("No help compiler is named")
                                                            : "Cannot find " + CompilerPath);
  int exit_code = 0;
  foundation::ExecuteAndWait(program, WorkFolder, {project_name_ + ".hhp"}, exit_code);
  if (exit_code != 0)
    throw foundation::EOwnHandledError("Help compiler " + CompilerPath +
                                       " failed with exit code " + std::to_string(exit_code));
}

void TChmProducer::SaveLines(const foundation::TAutoStringList& lines,
                             std::string_view extension) const {
  // Plain joining works because the constructor made the folder end in a separator: "/out/" +
  // "Report" + ".hhp".
  lines.SaveToFile(folder_ + project_name_ + std::string(extension),
                   foundation::TTextEncoding::kUtf8, foundation::TLinkRule::kReplace);
}

void TChmProducer::WriteProjectFiles(std::string_view DefaultTopic, bool BinaryToc,
                                     std::string_view LogFile) {
  const auto make = [] {
    auto list = foundation::TAutoStringList::Create();
    list->SetLineBreak("\r\n");  // help projects are Windows text files
    return list;
  };
  auto project = make();
  project->Add("[OPTIONS]");
  if (BinaryToc) project->Add("Binary TOC=Yes");
  project->Add("Compatibility=1.1 or later");
  project->Add("Compiled file=" + project_name_ + ".chm");
  project->Add("Contents file=" + project_name_ + ".hhc");
  project->Add("Default topic=" + std::string(DefaultTopic));
  project->Add("Display compile progress=Yes");
  project->Add("Full-text search=Yes");
  project->Add("Index file=" + project_name_ + ".hhk");
  if (!LogFile.empty()) project->Add("Error log file=" + std::string(LogFile));
  project->Add("Language=0x409 English (United States)");
  project->Add("Title=" + project_name_);
  project->Add("");
  project->Add("[FILES]");
  // The file names come last because a section runs until the next bracketed header; an option
  // added after this point would be read as a file name.
  project->AddStrings(*files_);
  // Each file is saved before the next is built, so an exception here leaves no new contents or
  // index file, and one at the index leaves the other two already replaced.
  SaveLines(*project, ".hhp");

  auto contents = make();
  WriteSitemapHeader(*contents);
  contents->Add(R"(<object type="text/site properties">)");
  contents->Add(R"(<param name="ImageType" value="Folder">)");
  contents->Add("</object>");
  contents->Add("<ul>");
  contents->AddStrings(*contents_entries_);
  contents->Add("</ul>");
  WriteSitemapFooter(*contents);
  SaveLines(*contents, ".hhc");

  auto index = make();
  WriteSitemapHeader(*index);
  index->Add("<ul>");
  // Index entries form one flat list in the order they were added; no sorting happens here.
  index->AddStrings(*index_entries_);
  index->Add("</ul>");
  WriteSitemapFooter(*index);
  SaveLines(*index, ".hhk");
}

}  // namespace reports::framework
