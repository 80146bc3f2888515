/*
 * Wraps pugixml so that callers handle plain strings and light nodes. Loading parses the text into
 * a document owned by TXmlDocument, and Root gives the first handle into it. Each step from a
 * TXmlNode turns its stored pointer back into a pugixml node, asks it, and wraps the answer; a
 * null node answers with empty values, so lookups can be chained without checks.
 */
#include "foundation/xml_reader.h"

#include <pugixml.hpp>

#include <algorithm>

#include "foundation/exceptions.h"
#include "foundation/text_file.h"

namespace foundation {

namespace {

pugi::xml_node Node(const void* p) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

const void* Handle(pugi::xml_node n) { return n ? n.internal_object() : nullptr; }

// Text made of white space alone is kept only when it is the element's single child: the blank in
// <a> </a> survives, the indentation between child elements does not.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

}  // namespace

std::string TXmlNode::Name() const { return node_ ? Node(node_).name() : ""; }

// The name is copied because pugixml wants a zero-terminated string, which a string_view need not
// be.
std::string TXmlNode::Attribute(std::string_view name) const {
  if (!node_) return std::string();
  return Node(node_).attribute(std::string(name).c_str()).value();
}

bool TXmlNode::HasAttribute(std::string_view name) const {
  return node_ && Node(node_).attribute(std::string(name).c_str());
}

std::string TXmlNode::Text() const {
  std::string r;
  if (!node_) return r;
  for (pugi::xml_node c : Node(node_).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) r += c.value();
  return r;
}

TXmlNode TXmlNode::Child(std::string_view name) const {
  if (!node_) return TXmlNode();
  return TXmlNode(Handle(Node(node_).child(std::string(name).c_str())));
}

std::vector<TXmlNode> TXmlNode::Children() const {
  std::vector<TXmlNode> r;
  if (!node_) return r;
  for (pugi::xml_node c : Node(node_).children())
    if (c.type() == pugi::node_element) r.push_back(TXmlNode(Handle(c)));
  return r;
}

std::vector<TXmlNode> TXmlNode::Children(std::string_view name) const {
  std::vector<TXmlNode> r;
  if (!node_) return r;
  const std::string n(name);
  for (pugi::xml_node c : Node(node_).children(n.c_str())) r.push_back(TXmlNode(Handle(c)));
  return r;
}

// The root element's parent is the document node, not an element, so a walk upwards ends there
// with a null node.
TXmlNode TXmlNode::Parent() const {
  if (!node_) return TXmlNode();
  pugi::xml_node p = Node(node_).parent();
  return p.type() == pugi::node_element ? TXmlNode(Handle(p)) : TXmlNode();
}

TXmlDocument::TXmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Moving hands over the pointer and leaves the parsed tree in place, so nodes taken earlier stay
// valid while the new owner lives.
TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;
TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::LoadFromString(std::string_view text, const std::string& source_name) {
  TXmlDocument d;
  // load_buffer works on its own copy, so the caller's text may go after the call.
  const pugi::xml_parse_result result =
      d.doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  if (!result) {
    // Line of the failure, counted in the bytes as given (exact for UTF-8).
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    const long line = 1 + std::count(text.begin(), end, '\n');
    throw EOwnHandledError("Invalid XML in " + source_name + " at line " + std::to_string(line) + ": " +
                           result.description());
  }
  if (!d.doc_->document_element())
    throw EOwnHandledError("Invalid XML in " + source_name + ": no document element");
  return d;
}

TXmlDocument TXmlDocument::LoadFromFile(const std::string& file_name) {
  const std::string bytes = ReadFileBytes(file_name);
  return LoadFromString(bytes, "\"" + file_name + "\"");
}

TXmlNode TXmlDocument::Root() const { return TXmlNode(Handle(doc_->document_element())); }

}  // namespace foundation
