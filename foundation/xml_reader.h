#pragma once
// A small read-only XML reader (for .dproj files and the like). Elements,
// attributes and text; comments and processing instructions are skipped;
// entities and character references decoded; UTF-8 and UTF-16 files with a
// byte-order mark accepted. Names keep their namespace prefix and compare
// exactly (XML is case-sensitive). A node is a light handle into its
// document, valid while the document lives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace foundation {

class TXmlNode {
 public:
  TXmlNode() = default;
  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }

  std::string Name() const;
  // The attribute's value, "" when absent.
  std::string Attribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const;
  // The text of the element: its text and CDATA children joined.
  std::string Text() const;
  // The first child element of that name (null when none).
  TXmlNode Child(std::string_view name) const;
  // Child elements, all or of one name, in document order.
  std::vector<TXmlNode> Children() const;
  std::vector<TXmlNode> Children(std::string_view name) const;
  TXmlNode Parent() const;

 private:
  friend class TXmlDocument;
  explicit TXmlNode(const void* node) : node_(node) {}
  const void* node_ = nullptr;  // a pugixml node's internal record
};

class TXmlDocument {
 public:
  // Throw EOwnHandledError naming the file, the line and the reason when the
  // file is missing or not well-formed XML.
  static TXmlDocument LoadFromFile(const std::string& file_name);
  static TXmlDocument LoadFromString(std::string_view text, const std::string& source_name = "XML text");

  TXmlDocument(TXmlDocument&&) noexcept;
  TXmlDocument& operator=(TXmlDocument&&) noexcept;
  ~TXmlDocument();

  // The document element.
  TXmlNode Root() const;

 private:
  TXmlDocument();
  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace foundation
