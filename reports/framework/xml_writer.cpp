#include "reports/framework/xml_writer.h"

#include "foundation/text_file.h"

namespace reports::framework {

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // A byte in no UTF-8 sequence (a file name's, say) would make the file
      // ill-formed: it is shown as text.
      const std::size_t n = foundation::Utf8SequenceAt(text, i);
      if (n == 0) {
        foundation::AppendByteEscape(out, byte);
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        // XML has no place for the other control characters, not even as
        // character references.
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
          foundation::AppendByteEscape(out, byte);
        else
          out += c;
    }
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

std::string TXmlStreamWriter::TakeCompleteLines() {
  const std::size_t end = text_.rfind('\n');
  if (end == std::string::npos || end < 3) return {};
  std::string lines = text_.substr(3, end + 1 - 3);
  text_.erase(3, end + 1 - 3);
  return lines;
}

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
