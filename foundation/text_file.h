#pragma once
// Reading and writing text files. Text inside Corvexa is UTF-8. Reading: a
// byte-order mark decides (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE); without one,
// valid UTF-8 is taken as UTF-8 and anything else as Windows-1252. Writing is
// UTF-8, with a byte-order mark only when asked for, and always through a
// temporary file renamed over the target, so a failed write leaves the old
// file as it was.

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class TTextEncoding {
  kUtf8,      // no byte-order mark
  kUtf8Bom,
  kUtf16LE,   // with byte-order mark
  kUtf16BE,
  kUtf32LE,
  kUtf32BE,
  kAnsi,      // Windows-1252
};

struct TDecodedText {
  std::string text;  // UTF-8, without the byte-order mark
  TTextEncoding encoding = TTextEncoding::kUtf8;
};

// Decodes raw file bytes to UTF-8. Invalid sequences in a UTF-16/32 file
// become U+FFFD.
TDecodedText DecodeText(std::string_view bytes);
// The same for bytes the caller hands over: UTF-8 without a mark (most
// source files) becomes the result without a copy.
TDecodedText DecodeBytes(std::string&& bytes);
// Decodes bytes as the given encoding (a matching byte-order mark is skipped).
std::string DecodeTextAs(std::string_view bytes, TTextEncoding encoding);
// Encodes UTF-8 text (as the encoding requires, with its byte-order mark).
std::string EncodeText(std::string_view utf8, TTextEncoding encoding);
bool IsValidUtf8(std::string_view bytes);
// The length of the valid UTF-8 sequence that starts at i (1 for ASCII); 0
// where the byte at i starts none. REQUIRES: i < text.size().
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);
// A backslash, "x" and the byte's two upper-case hex digits: a byte shown as text.
void AppendByteEscape(std::string& out, unsigned char byte);
// The text as one line of valid UTF-8 to show (a file name in a header): a
// control character as a backslash and n, r, t or xNN, a byte that is in no
// UTF-8 sequence as a backslash and xNN.
std::string ShownAsLine(std::string_view text);
// Text with its control characters shown as ShownAsLine shows them (a name's
// terminal escape "\x1B", a stray "\n"), tabs kept and, with keep_line_ends,
// CR and LF too: U+0000 to U+001F, U+007F and U+0080 to U+009F. Other bytes
// stay as they are.
std::string ShownControls(std::string_view text, bool keep_line_ends);
// Why the start of a file's bytes cannot be source text: "is binary" or "is
// UTF-16 without a byte-order mark"; "" when it may be. One stray zero or
// control character is text (compilers read it as a blank): it takes a
// share of them, or the zero in every other byte of UTF-16.
std::string NotTextReason(std::string_view bytes);
// Windows-1252 bytes to UTF-8.
std::string AnsiToUtf8(std::string_view bytes);

// Why a file's first 4 KiB cannot be text ("" when they may be): the
// reasons of the bytes' rule above, "is empty" (blanks only) or "cannot be
// read".
std::string FileNotTextReason(const std::string& path);

// The bytes of a file. Throws EOwnHandledError naming the file when it cannot be read.
std::string ReadFileBytes(const std::string& file_name);
// A regular file's bytes and its last change in seconds since the epoch.
struct TFileBytes {
  std::string bytes;
  int64_t modified = 0;
};
// One open, one status and, while the file keeps its size, one read.
// nullopt when file_name names no regular file (none, a folder, a pipe);
// EOwnHandledError naming the file when it is one but cannot be read.
std::optional<TFileBytes> ReadRegularFile(const std::string& file_name);
// The same, read in pieces of about a megabyte, each shown to judge as it is
// read: judge throws to end the read (a piece that shows the file is no
// text), and nothing past that piece is held.
std::optional<TFileBytes> ReadRegularFile(const std::string& file_name,
                                          const std::function<void(std::string_view piece)>& judge);
// The bytes of a file that a project file names (a map file, an include):
// only a regular file of at most max_bytes is read; a pipe would block, a
// device never end. Throws EOwnHandledError naming the file: "<what>
// <file> is a FIFO: expected a regular file", "<what> <file> is 2147483648
// bytes: more than the 16777216 it may have", "Cannot open file ..."...
std::string ReadBoundedRegularFile(const std::string& file_name, int64_t max_bytes, std::string_view what);
// The same, decoded.
TDecodedText ReadBoundedTextFile(const std::string& file_name, int64_t max_bytes, std::string_view what);
// The same without the bytes: the size and last change of a regular file
// that can be opened for reading.
struct TFileStamp {
  int64_t size = 0;
  int64_t modified = 0;
};
std::optional<TFileStamp> RegularFileStamp(const std::string& file_name);
// Reads and decodes a text file. Throws EOwnHandledError as ReadFileBytes.
TDecodedText ReadTextFile(const std::string& file_name);
// Reads the rest of a stream and decodes it.
TDecodedText ReadTextStream(std::istream& in);

// What a symbolic link of the target's name means. A file the user set up
// (an option file) is replaced where the link points; a file of a folder
// that the program owns (a report folder) replaces the link itself, so a
// link planted there never sends the write out of the folder.
enum class TLinkRule { kFollow, kReplace };

// Writes bytes to file_name through a temporary file in the same folder and
// a rename. Throws EOwnHandledError ("Cannot create file ...") on failure;
// the old file, if any, is then unchanged.
void WriteFileAtomic(const std::string& file_name, std::string_view bytes, TLinkRule links = TLinkRule::kFollow);

// The same in pieces, for files too large to hold in memory at once: the
// bytes go to a temporary file beside file_name, and Commit renames it over
// file_name. Until then the old file, if any, is unchanged; a writer ended
// without Commit (or after a failed Write) removes its temporary file. Every
// failure throws EOwnHandledError ("Cannot create file ...").
class TAtomicFileWriter {
 public:
  explicit TAtomicFileWriter(const std::string& file_name, TLinkRule links = TLinkRule::kFollow);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // The bytes are on disk, under the temporary name; Commit then only renames.
  // Lets several files be made whole before any of them replaces its old one.
  void Seal();
  void Commit();
  // False once sealed, committed or failed.
  bool IsOpen() const { return fd_ >= 0; }
  // The name the commit replaces.
  const std::string& Target() const { return target_; }

 private:
  [[noreturn]] void Fail(const std::string& why);
  std::string fail_;    // the message start
  std::string target_;  // the file a followed symbolic link names, else file_name
  std::string temp_;
  int fd_ = -1;         // -1 once sealed, committed or failed
  bool sealed_ = false;
  // Why the file failed, given again to a later call: a write after a
  // failed one tells the system's reason, not only that the file is closed.
  std::string failure_;
};

// Commits writers as one: each is sealed first, and when a rename fails the
// files already renamed get their old contents back (or go, when there was
// none), so either every target is new or every target is as it was.
// Throws as Commit, with the failing file's reason.
void CommitTogether(const std::vector<TAtomicFileWriter*>& writers);

// Whether a file name is one TAtomicFileWriter gives its temporary file
// (the target's name + ".tmp" + process id + "_" + a count): one left by a
// killed process is garbage, which a run that owns the folder may remove.
bool IsAtomicWriteTempName(std::string_view name);

// Splits text into lines at CR LF, LF or CR. A final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace foundation
