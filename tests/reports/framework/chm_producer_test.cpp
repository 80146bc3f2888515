/*
 * Drives TChmProducer directly, without a report run: pages are placed in a temporary folder,
 * contents entries are added, and the written project files are compared with the expected text.
 * Files and contents are collected first, and WriteProjectFiles then puts them on disk for Compile
 * to use. Compile is tested with a recording shell script, with compilers that cannot be found,
 * and with chmcmd where it is installed. The script tests need no project file, because the script
 * just notes what it was given.
 */
#include "reports/framework/chm_producer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/exceptions.h"
#include "foundation/process.h"

namespace reports::framework {
namespace {

namespace fs = std::filesystem;

class ReportsFrameworkChmProducer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests do not share a folder.
    dir_ = fs::temp_directory_path() /
           ("cvx_chm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended before TearDown may have left; old pages would show up in the
    // file list.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Touch(const std::string& name, const std::string& text = "<html></html>\n") {
    std::ofstream(dir_ / name) << text;
  }
  std::string Read(const std::string& name) const {
    // Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // A stand-in compiler: a script that records its arguments and folder.
  std::string StubCompiler(int exit_code) {
    const fs::path script = dir_ / "stub-hhc";
    // The script writes to paths built from dir_, so its notes land there whatever folder it is
    // started in. It ends with the exit code asked for.
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > \"" << (dir_ / "args.txt").string()
                          << "\"\npwd > \"" << (dir_ / "cwd.txt").string() << "\"\nexit "
                          << exit_code << "\n";
    // The script is started as a program, so it needs the execute permission.
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  fs::path dir_;
};

TEST_F(ReportsFrameworkChmProducer, ProjectFilesAreExact) {
  Touch("Warnings.htm");
  Touch("Status.htm");
  Touch("Old.HTM");  // left by an earlier run: listed as well
  // This hidden file, the text file and the folder named like a page must all stay out of [FILES],
  // which lists just the three visible pages.
  Touch(".hidden.htm");
  Touch("notes.txt");
  fs::create_directories(dir_ / "sub.htm");
  TChmProducer producer("Demo", dir_.string());  // no trailing separator
  EXPECT_EQ(dir_.string() + "/", producer.Folder());
  producer.AddFiles("htm");
  producer.AddContentsHeading("Reports");
  // What is added from here on goes into a list nested under the "Reports" heading, until the
  // matching end call.
  producer.BeginContentsLevel();
  // Both values need escaping: the quotes, '&' and angle brackets of the title, and the '&' inside
  // the link. The '#' stays as it is.
  producer.AddContentsEntry(R"(Warnings "T" & <b>)", "Warnings.htm#Warnings&more");
  producer.EndContentsLevel();
  producer.WriteProjectFiles("Status.htm", true, "Demo.log");

  EXPECT_EQ(
      "[OPTIONS]\r\nBinary TOC=Yes\r\nCompatibility=1.1 or later\r\nCompiled file=Demo.chm\r\n"
      "Contents file=Demo.hhc\r\nDefault topic=Status.htm\r\nDisplay compile progress=Yes\r\n"
      "Full-text search=Yes\r\nIndex file=Demo.hhk\r\nError log file=Demo.log\r\n"
      "Language=0x409 English (United States)\r\nTitle=Demo\r\n\r\n[FILES]\r\nOld.HTM\r\n"
      "Status.htm\r\nWarnings.htm\r\n",
      Read("Demo.hhp"));
  const std::string header =
      "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<html>\r\n<head>\r\n"
      "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\r\n"
      "<!-- Sitemap 1.0 -->\r\n</head>\r\n<body>\r\n";
  // The heading has a Name but no Local parameter, so it groups entries without opening a page.
  EXPECT_EQ(header +
                "<object type=\"text/site properties\">\r\n<param name=\"ImageType\" "
                "value=\"Folder\">\r\n</object>\r\n<ul>\r\n"
                "<li> <object type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"Reports\">\r\n"
                "</object>\r\n<ul>\r\n"
                "<li> <object type=\"text/sitemap\">\r\n"
                "<param name=\"Name\" value=\"Warnings &quot;T&quot; &amp; &lt;b&gt;\">\r\n"
                "<param name=\"Local\" value=\"Warnings.htm#Warnings&amp;more\">\r\n"
                "</object>\r\n</ul>\r\n</ul>\r\n</body>\r\n</html>\r\n",
            Read("Demo.hhc"));
  // The index stays an empty list even though the contents have entries.
  EXPECT_EQ(header + "<ul>\r\n</ul>\r\n</body>\r\n</html>\r\n", Read("Demo.hhk"));
}

TEST_F(ReportsFrameworkChmProducer, OptionalProjectLines) {
  TChmProducer producer("P", dir_.string() + "/");
  // AddFile lists a name without looking for the file; a.htm is not created in this test.
  producer.AddFile("a.htm");
  // False leaves out the Binary TOC line, and an empty log name leaves out the error log line.
  producer.WriteProjectFiles("a.htm", false, "");
  const std::string hhp = Read("P.hhp");
  EXPECT_EQ(std::string::npos, hhp.find("Binary TOC"));
  EXPECT_EQ(std::string::npos, hhp.find("Error log file"));
  EXPECT_NE(std::string::npos, hhp.find("[FILES]\r\na.htm\r\n"));
}

TEST_F(ReportsFrameworkChmProducer, UnwritableFolderThrows) {
  // The producer does not create its folder, so writing into a missing one has to fail with an
  // exception.
  TChmProducer producer("P", (dir_ / "missing").string());
  EXPECT_THROW(producer.WriteProjectFiles("a.htm", true, "P.log"), foundation::EOwnHandledError);
}

TEST_F(ReportsFrameworkChmProducer, CompileRunsTheCompilerInTheFolder) {
  TChmProducer producer("Demo", dir_.string());
  producer.Compile(StubCompiler(0), dir_.string());
  // The compiler gets the bare project file name, which resolves because it is started in the
  // project's folder. The newline comes from echo.
  EXPECT_EQ("Demo.hhp\n", Read("args.txt"));
  // canonical resolves symbolic links in the temporary path, since the shell may print the
  // resolved folder.
  EXPECT_EQ(fs::canonical(dir_).string() + "\n", Read("cwd.txt"));
}

TEST_F(ReportsFrameworkChmProducer, CompileFailuresAreReported) {
  TChmProducer producer("Demo", dir_.string());
  const std::string missing = (dir_ / "no-such-hhc").string();
  try {
    producer.Compile(missing, dir_.string());
    // FAIL leaves the test at once, so a Compile that returns normally cannot pass unnoticed.
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ("Cannot find " + missing, e.what());
  }
  try {
    // A bare name, unlike the full path above, has to be searched for; the message has the same
    // form.
    producer.Compile("cvx-no-such-help-compiler", dir_.string());
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_STREQ("Cannot find cvx-no-such-help-compiler", e.what());
  }
  // The script starts but exits with 3, so the error must name the compiler and that code.
  const std::string stub = StubCompiler(3);
  try {
    producer.Compile(stub, dir_.string());
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ("Help compiler " + stub + " failed with exit code 3", e.what());
  }
}

TEST_F(ReportsFrameworkChmProducer, ChmcmdCompilesAndChmlsLists) {
  if (FindHelpCompiler("chmcmd").empty() || FindHelpCompiler("chmls").empty())
    GTEST_SKIP() << "chmcmd/chmls (fp-utils) not installed";
  Touch("Status.htm", "<html><head><title>Status</title></head><body>Status</body></html>\n");
  Touch("Warnings.htm",
        "<html><body><a name=\"Unusedvariables\"></a>Unused variables</body></html>\n");
  TChmProducer producer("Demo", dir_.string());
  producer.AddFiles("htm");
  producer.AddContentsHeading("Reports");
  producer.BeginContentsLevel();
  producer.AddContentsEntry("Status", "Status.htm");
  producer.AddContentsEntry("Warnings", "Warnings.htm");
  // Opens a second level under the Warnings entry. Each begin needs its own end, hence the two end
  // calls below.
  producer.BeginContentsLevel();
  // The part after '#' matches the anchor name written into Warnings.htm above.
  producer.AddContentsEntry("Unused variables", "Warnings.htm#Unusedvariables");
  producer.EndContentsLevel();
  producer.EndContentsLevel();
  producer.WriteProjectFiles("Status.htm", true, "Demo.log");
  producer.Compile("chmcmd", dir_.string());
  // An assertion that stops the test, as there is nothing to list without the compiled file.
  ASSERT_TRUE(fs::exists(dir_ / "Demo.chm"));
  int exit_code = -1;
  // chmls prints to stdout: send it to a file through a small script.
  const fs::path lister = dir_ / "list.sh";
  std::ofstream(lister) << "#!/bin/sh\nchmls \"$1\" > \"$2\" 2>&1\n";
  fs::permissions(lister, fs::perms::owner_all);
  foundation::ExecuteAndWait(lister.string(), dir_.string(),
                             {(dir_ / "Demo.chm").string(), (dir_ / "list.txt").string()},
                             exit_code);
  EXPECT_EQ(0, exit_code);
  const std::string listing = Read("list.txt");
  EXPECT_THAT(listing, ::testing::HasSubstr("/Status.htm"));
  EXPECT_THAT(listing, ::testing::HasSubstr("/Warnings.htm"));
  // The contents file must be inside the archive as well as the pages.
  EXPECT_THAT(listing, ::testing::HasSubstr("/Demo.hhc"));
}

}  // namespace
}  // namespace reports::framework
