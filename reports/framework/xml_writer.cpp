#include "reports/framework/xml_writer.h"

namespace reports::framework {

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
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
