#pragma once

// An in-memory XML text stream for one report. It keeps the names of the open
// elements and the indentation (2 blanks per open element); every line ends
// with CR LF. The text starts with the UTF-8 byte-order mark, which Text()
// leaves out so that it never lands inside a combined file.

#include <string>
#include <string_view>
#include <vector>

namespace reports::framework {

// '"', '&', ''', '<' and '>' become entities.
std::string XmlEscape(std::string_view text);

class TXmlStreamWriter {
 public:
  TXmlStreamWriter(bool standalone, bool write_declaration);

  void WriteIndent();
  void WriteLine(std::string_view text);
  void WriteEscaped(std::string_view text);  // nothing for an empty text
  // attributes: name="value" pairs separated by blanks, values already escaped.
  void OpenElement(std::string_view tag, std::string_view attributes = {});
  void CloseElement();  // no-op when nothing is open
  // Left out altogether for an empty value.
  void WriteElement(std::string_view tag, std::string_view value, std::string_view attributes = {});

  int IndentCount() const { return indent_count_; }
  void SetIndentCount(int count) { indent_count_ = count; }
  int OpenCount() const { return static_cast<int>(open_elements_.size()); }
  // The written text without the byte-order mark.
  std::string_view Text() const { return std::string_view(text_).substr(3); }
  // The written bytes, byte-order mark included.
  const std::string& Bytes() const { return text_; }
  // Removes the complete lines written so far (the text after the byte-order
  // mark up to the last line end) and returns them; a line being written stays.
  std::string TakeCompleteLines();

 private:
  std::string text_;
  std::vector<std::string> open_elements_;  // innermost last
  int indent_count_ = 0;
};

}  // namespace reports::framework
