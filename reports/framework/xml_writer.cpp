/*
 * Builds XML text in one string, where tags and attributes go in as given and element values pass
 * through XmlEscape. OpenElement and CloseElement must be paired by the caller, since the stack of
 * names supplies the end tags and the indentation moves with it. TakeCompleteLines lets a caller
 * drain finished lines while writing goes on.
 */
#include "reports/framework/xml_writer.h"

#include <array>

#include "foundation/text_file.h"

namespace reports::framework {

namespace {

// The bytes XmlEscape copies as they are: printable ASCII but the five
// markup characters, and tab and the line ends.
constexpr std::array<bool, 256> kPlainXmlBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = true;
  for (unsigned char c : {'"', '&', '\'', '<', '>'}) plain[c] = false;
  for (unsigned char c : {'\t', '\n', '\r'}) plain[c] = true;
  return plain;
}();

}  // namespace

std::string XmlEscape(std::string_view text) {
  // The cast matters where char is signed: a byte from 0x80 up would otherwise give a negative
  // index.
  const auto plain_at = [&text](std::size_t i) { return kPlainXmlBytes[static_cast<unsigned char>(text[i])]; };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && plain_at(i)) ++i;
  if (i == n) return std::string(text);
  std::string out;
  out.reserve(n + 8);
  out.append(text.substr(0, i));
  while (i < n) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    switch (byte) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        // A byte in no UTF-8 sequence (a file name's, say) would make the file
        // ill-formed, as would the control characters XML has no place for,
        // not even as character references: they are shown as text.
        // U+FFFE and U+FFFF are valid UTF-8 but no XML characters either.
        length = byte >= 0x80 ? foundation::Utf8SequenceAt(text, i) : 0;
        // U+FFFE and U+FFFF are the bytes EF BF BE and EF BF BF. All three bytes are escaped one
        // by one, and length stays 3 so the loop steps past them together.
        if (length == 3 && byte == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            static_cast<unsigned char>(text[i + 2]) >= 0xBE) {
          for (std::size_t k = 0; k < 3; ++k) foundation::AppendByteEscape(out, static_cast<unsigned char>(text[i + k]));
        } else if (length > 0) {
          out.append(text.substr(i, length));
        } else {
          foundation::AppendByteEscape(out, byte);
          // Length was 0 here; without a step of one byte the loop would never advance.
          length = 1;
        }
    }
    i += length;
    // Copies the plain run behind the special byte in one append, so each pass of the outer loop
    // starts on a byte that is not plain.
    const std::size_t start = i;
    while (i < n && plain_at(i)) ++i;
    out.append(text.substr(start, i - start));
  }
  return out;
}

TXmlStreamWriter::TXmlStreamWriter(bool standalone, bool write_declaration) {
  text_ = "\xEF\xBB\xBF";
  if (write_declaration) {
    WriteLine(std::string("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"") +
              (standalone ? "yes" : "no") + "\"?>");
  }
}

// The three mark bytes stay in place because Text() skips that many. With "<a>\r\n<b" behind the
// mark, the last line end is at 7, so 5 characters are returned and "<b" stays.
std::string TXmlStreamWriter::TakeCompleteLines() {
  const std::size_t end = text_.rfind('\n');
  if (end == std::string::npos || end < 3) return {};
  std::string lines = text_.substr(3, end + 1 - 3);
  text_.erase(3, end + 1 - 3);
  return lines;
}

// The test also covers a negative count, which the cast would turn into a huge length.
void TXmlStreamWriter::WriteIndent() {
  if (indent_count_ > 0) text_.append(static_cast<std::size_t>(indent_count_), ' ');
}

void TXmlStreamWriter::WriteLine(std::string_view text) {
  text_ += text;
  text_ += "\r\n";
}

void TXmlStreamWriter::WriteEscaped(std::string_view text) {
  if (!text.empty()) text_ += XmlEscape(text);
}

void TXmlStreamWriter::OpenElement(std::string_view tag, std::string_view attributes) {
  WriteIndent();
  // Raised after the start tag is indented and lowered before the end tag is, so both stand in the
  // same column.
  indent_count_ += 2;
  std::string line = "<" + std::string(tag);
  if (!attributes.empty()) line += " " + std::string(attributes);
  WriteLine(line + ">");
  open_elements_.emplace_back(tag);
}

void TXmlStreamWriter::CloseElement() {
  if (open_elements_.empty()) return;
  indent_count_ -= 2;
  WriteIndent();
  std::string tag = std::move(open_elements_.back());
  open_elements_.pop_back();
  WriteLine("</" + tag + ">");
}

void TXmlStreamWriter::WriteElement(std::string_view tag, std::string_view value,
                                    std::string_view attributes) {
  // An empty value drops the attributes too, not just the text.
  if (value.empty()) return;
  WriteIndent();
  text_ += '<';
  text_ += tag;
  if (!attributes.empty()) {
    text_ += ' ';
    text_ += attributes;
  }
  text_ += '>';
  WriteEscaped(value);
  WriteLine("</" + std::string(tag) + ">");
}

}  // namespace reports::framework
