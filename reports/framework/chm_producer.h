#pragma once

// Writes the three text files of an HTML Help project (project .hhp, contents
// .hhc, index .hhk) into one folder and runs the help compiler on them.
//
// Entries and file names are collected in memory and written by
// WriteProjectFiles. Callers hold the producer through IChmProducer, the
// contents sink the report list builder writes to.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/auto_lists.h"

namespace reports::framework {

class IChmProducer {
 public:
  virtual ~IChmProducer() = default;
  virtual void WriteSitemapHeader(foundation::TAutoStringList& Lines) const = 0;
  virtual void WriteSitemapFooter(foundation::TAutoStringList& Lines) const = 0;
  virtual void AddIndexEntry(std::string_view Name, std::string_view Local) = 0;
  virtual void AddContentsHeading(std::string_view Name) = 0;
  virtual void AddContentsEntry(std::string_view Name, std::string_view Local) = 0;
  virtual void AddFile(std::string_view FileName) = 0;
  virtual void AddFiles(std::string_view Extension) = 0;
  virtual void BeginContentsLevel() = 0;
  virtual void Compile(const std::string& CompilerPath, const std::string& WorkFolder) = 0;
  virtual void EndContentsLevel() = 0;
  virtual void WriteProjectFiles(std::string_view DefaultTopic, bool BinaryToc,
                                 std::string_view LogFile) = 0;
};

class TChmProducer : public IChmProducer {
 public:
  // The folder gets a trailing separator when it has none.
  TChmProducer(std::string ProjectName, std::string_view Folder);

  void WriteSitemapHeader(foundation::TAutoStringList& Lines) const override;
  void WriteSitemapFooter(foundation::TAutoStringList& Lines) const override;
  void AddIndexEntry(std::string_view Name, std::string_view Local) override;
  void AddContentsHeading(std::string_view Name) override;
  void AddContentsEntry(std::string_view Name, std::string_view Local) override;
  void AddFile(std::string_view FileName) override;
  // Every regular, not hidden file of the folder with this extension (any
  // letter case), sorted by name so that runs give the same project file.
  void AddFiles(std::string_view Extension) override;
  void BeginContentsLevel() override;
  // Runs the compiler with the project file's name in WorkFolder and waits.
  // Throws foundation::EOwnHandledError: "Cannot find <path>" when there is no
  // such program, the "Error executing" text when it cannot start, and
  // "Help compiler <path> failed with exit code <n>" when it fails.
  void Compile(const std::string& CompilerPath, const std::string& WorkFolder) override;
  void EndContentsLevel() override;
  // Writes <name>.hhp, <name>.hhc and <name>.hhk, overwriting older ones.
  // Throws foundation::EOwnHandledError when a file cannot be written.
  void WriteProjectFiles(std::string_view DefaultTopic, bool BinaryToc,
                         std::string_view LogFile) override;

  const std::string& Folder() const { return folder_; }
  const std::string& ProjectName() const { return project_name_; }
  const foundation::TAutoStringList& ContentsEntries() const { return *contents_entries_; }
  const foundation::TAutoStringList& IndexEntries() const { return *index_entries_; }
  const foundation::TAutoStringList& Files() const { return *files_; }

 private:
  static void AddSitemapEntry(foundation::TAutoStringList& lines, std::string_view name,
                              std::string_view local);
  void SaveLines(const foundation::TAutoStringList& lines, std::string_view extension) const;

  std::string folder_;
  foundation::IAutoStringList index_entries_ = foundation::TAutoStringList::Create();
  std::string project_name_;
  foundation::IAutoStringList contents_entries_ = foundation::TAutoStringList::Create();
  foundation::IAutoStringList files_ = foundation::TAutoStringList::Create();
};

// The program a compiler path names: the path itself when it holds a "/",
// else the first match on PATH; nullopt-like "" when there is none.
std::string FindHelpCompiler(const std::string& CompilerPath);

}  // namespace reports::framework
