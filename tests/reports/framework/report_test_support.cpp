/*
 * Builds the fixtures the report tests run on and checks the pages they produce. A test redirects
 * the data folder, hands a scripted run to the code under test through a factory, and reads the
 * written files back as bytes, lines or names. HTML is checked by rewriting it as XML in one pass,
 * which also collects anchors and links, and then letting pugixml judge the nesting. Checkers
 * report through their return value, where an empty string or list means nothing was found wrong.
 */
#include "report_test_support.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "foundation/app_folders.h"
#include "foundation/text_file.h"

namespace reports_test {

namespace fs = std::filesystem;

// The variable is set before the folders are cleared, so a lookup after the clearing sees the new
// value.
ScopedDataHome::ScopedDataHome(const std::string& folder) {
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  foundation::ClearAppFolders();
}

// The variable is removed, not put back to an earlier value, so these scopes do not nest.
ScopedDataHome::~ScopedDataHome() {
  unsetenv("XDG_DATA_HOME");
  foundation::ClearAppFolders();
}

bool HasBom(const std::string& bytes) { return bytes.rfind("\xEF\xBB\xBF", 0) == 0; }

std::vector<std::string> ReadLines(const std::string& path) {
  std::string bytes = ReadFile(path);
  if (HasBom(bytes)) bytes.erase(0, 3);
  return foundation::SplitLines(bytes);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  // With an error code, a folder that cannot be opened yields no entries instead of an exception,
  // so a missing folder gives an empty list.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> LogFiles(const std::string& data_home) {
  std::vector<std::string> logs;
  const std::string folder = data_home + "/Velmora/Corvexa";
  // The size test comes before the suffix test because size() - 4 would wrap around for a name
  // such as "CVX".
  for (const std::string& name : ListFiles(folder))
    if (name.rfind("CVX", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
      logs.push_back(folder + "/" + name);
  return logs;
}

void TStubRun::Setup(const reports::framework::TAnalysisSetup& setup) {
  setup_project_file_ = setup.ProjectFile;
}

// The scripted error shows up only from here on; before this call GetErrorText returns an empty
// string.
void TStubRun::ParseProject() { error_text_ = script_.ErrorText; }

void TStubRun::GatherFileLists(foundation::TAutoStringList& loaded,
                               foundation::TAutoStringList& not_found) {
  for (const std::string& f : script_.Loaded) loaded.Add(f);
  for (const std::string& f : script_.NotFound) not_found.Add(f);
}

void TStubRun::AddSourceFilesTo(foundation::TAutoStringList& lines) const {
  for (const std::string& l : script_.ModuleLines) lines.Add(l);
}

reports::framework::TAnalysisRunFactory StubFactory(const TStubRun::TScript& script) {
  // The script is captured by copy, so the caller's object may go away before the factory is used.
  // Its Lists and Locations are copied as bare pointers, and what they point to must outlive the
  // runs.
  return [script] { return std::make_unique<TStubRun>(script); };
}

std::string XmlProblem(const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
  if (!result) return std::string(result.description()) + " at offset " + std::to_string(result.offset);
  // pugixml accepts several top-level elements, so they are counted here: "<a/><b/>" gives
  // "document has 2 root elements". Only element nodes count, since the declaration is kept as a
  // node too.
  int roots = 0;
  for (pugi::xml_node child : doc.children())
    if (child.type() == pugi::node_element) ++roots;
  return roots == 1 ? std::string() : "document has " + std::to_string(roots) + " root elements";
}

namespace {

bool IsVoidElement(const std::string& tag) {
  static const std::set<std::string> kVoid = {"br", "hr", "img", "link", "meta", "frame", "input"};
  return kVoid.count(tag) > 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// pos is the index of the '&'. The names include their semicolon, so "&amp" alone does not match.
// Decimal references need at least one digit: "&#160;" passes, "&#;" and "&#xA0;" do not.
bool KnownEntityAt(const std::string& text, std::size_t pos) {
  static const char* const kNames[] = {"amp;", "lt;", "gt;", "quot;", "apos;", "nbsp;"};
  for (const char* name : kNames)
    if (text.compare(pos + 1, std::strlen(name), name) == 0) return true;
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > start && i < text.size() && text[i] == ';';
  }
  return false;
}

struct TTag {
  std::string name;
  bool closing = false;
  bool self_closing = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // value "" for a bare word
  std::vector<bool> has_value;
};

// Reads a tag starting at text[pos] == '<'; returns the position after '>'.
std::size_t ReadTag(const std::string& text, std::size_t pos, TTag& tag, std::string& problem) {
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t name_start = i;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])))) ++i;
  tag.name = Lower(text.substr(name_start, i - name_start));
  // Only letters and digits form a name, so "a < b" ends here, and so does "<!DOCTYPE".
  if (tag.name.empty()) {
    problem = "bare '<' at offset " + std::to_string(pos);
    return std::string::npos;
  }
  // Each pass skips blanks, then either ends the tag or consumes one attribute.
  for (;;) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) {
      problem = "unterminated tag <" + tag.name;
      return std::string::npos;
    }
    if (text[i] == '>') return i + 1;
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
      tag.self_closing = true;
      return i + 2;
    }
    const std::size_t attr_start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '=' &&
           text[i] != '>')
      ++i;
    std::string name = text.substr(attr_start, i - attr_start);
    if (i < text.size() && text[i] == '=') {
      ++i;
      std::string value;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        // The search runs to the matching quote, so a '>' or the other kind of quote inside the
        // value does not end it.
        const char quote = text[i++];
        const std::size_t end = text.find(quote, i);
        if (end == std::string::npos) {
          problem = "unterminated attribute value in <" + tag.name;
          return std::string::npos;
        }
        value = text.substr(i, end - i);
        i = end + 1;
      } else {
        // An unquoted value ends only at a blank or '>', so the slash in href=a/b.htm belongs to
        // it.
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>')
          ++i;
        value = text.substr(start, i - start);
      }
      tag.attributes.emplace_back(name, value);
      tag.has_value.push_back(true);
    } else {
      // XML has no attributes without a value, so a bare word gets its own name: <hr noshade>
      // becomes noshade="noshade".
      tag.attributes.emplace_back(name, name);
      tag.has_value.push_back(false);
    }
  }
}

// Output values are always put in double quotes, so a double quote taken from a single-quoted
// value must be escaped.
std::string QuoteAttr(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Converts HTML to XML text; problem set on a lexical fault.
std::string HtmlToXml(const std::string& html, std::string& problem,
                      std::set<std::string>* anchors, std::vector<std::string>* links) {
  std::string text = html;
  if (HasBom(text)) text.erase(0, 3);
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<') {
      // Comments must be recognised before ReadTag, which would reject the '!' as an empty tag
      // name.
      if (text.compare(i, 4, "<!--") == 0) {
        const std::size_t end = text.find("-->", i + 4);
        if (end == std::string::npos) {
          problem = "unterminated comment";
          return {};
        }
        // XML forbids "--" within a comment, although the closing "-->" has already been found.
        if (text.substr(i + 4, end - i - 4).find("--") != std::string::npos) {
          problem = "'--' inside a comment";
          return {};
        }
        out += text.substr(i, end + 3 - i);
        i = end + 3;
        continue;
      }
      TTag tag;
      const std::size_t next = ReadTag(text, i, tag, problem);
      if (next == std::string::npos) return {};
      out += tag.closing ? "</" : "<";
      // The name is already in lower case, so <B>x</b> becomes a matching pair in case-sensitive
      // XML.
      out += tag.name;
      for (std::size_t a = 0; a < tag.attributes.size(); ++a) {
        const auto& [name, value] = tag.attributes[a];
        // Unlike the other faults, this one does not stop the walk: later anchors and links are
        // still collected, and a later fault may replace the message.
        for (std::size_t v = 0; v < value.size(); ++v)
          if (value[v] == '&' && !KnownEntityAt(value, v)) problem = "bare '&' in an attribute";
        out += " " + Lower(name) + "=\"" + QuoteAttr(value) + "\"";
        if (tag.name == "a" && Lower(name) == "name" && anchors) anchors->insert(value);
        if (tag.name == "a" && Lower(name) == "href" && links) links->push_back(value);
        if (tag.name == "frame" && Lower(name) == "src" && links) links->push_back(value);
      }
      // <br> becomes <br/>, since XML would otherwise wait for a closing tag.
      out += (tag.self_closing || (IsVoidElement(tag.name) && !tag.closing)) ? "/>" : ">";
      if (IsVoidElement(tag.name) && tag.closing) {
        problem = "closing tag of void element " + tag.name;
        return {};
      }
      i = next;
      continue;
    }
    if (c == '&') {
      if (!KnownEntityAt(text, i)) {
        problem = "bare '&' at offset " + std::to_string(i);
        return {};
      }
      // XML predefines no nbsp entity, so the numeric form of the same character is written.
      if (text.compare(i, 6, "&nbsp;") == 0) {
        out += "&#160;";
        i += 6;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

std::string UnescapeHtml(std::string s) {
  // "&amp;" comes last so that text is unescaped just once: "&amp;lt;" becomes "&lt;", not "<".
  // Moving pos past each replacement does the same for "&amp;amp;".
  const std::pair<const char*, const char*> kEntities[] = {
      {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : kEntities) {
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
      s.replace(pos, std::strlen(from), to);
      pos += std::strlen(to);
    }
  }
  return s;
}

}  // namespace

std::string HtmlProblem(const std::string& html) {
  std::string problem;
  const std::string xml = HtmlToXml(html, problem, nullptr, nullptr);
  // A lexical fault takes precedence, because the XML text is then usually empty and would only
  // draw a less useful complaint.
  if (!problem.empty()) return problem;
  return XmlProblem(xml);
}

std::set<std::string> HtmlAnchors(const std::string& html) {
  std::string problem;
  std::set<std::string> anchors;
  // The problem text is ignored: a page with a fault that stops the walk yields the anchors found
  // before it.
  HtmlToXml(html, problem, &anchors, nullptr);
  std::set<std::string> plain;
  for (const std::string& a : anchors) plain.insert(UnescapeHtml(a));
  return plain;
}

std::vector<std::string> HtmlLinks(const std::string& html) {
  std::string problem;
  std::vector<std::string> links;
  HtmlToXml(html, problem, nullptr, &links);
  // Links keep page order and duplicates, unlike the anchors, which form a set.
  for (std::string& l : links) l = UnescapeHtml(l);
  return links;
}

std::vector<std::string> BrokenLinks(const std::string& folder, const std::string& page) {
  std::vector<std::string> broken;
  for (const std::string& link : HtmlLinks(ReadFile(folder + "/" + page))) {
    // For "My%20Page.htm#x" the file is "My Page.htm" and the anchor "x". Without '#', hash is
    // npos and substr takes the whole link. Only the file part has its "%20" decoded.
    const std::size_t hash = link.find('#');
    std::string file = link.substr(0, hash);
    std::size_t pos;
    while ((pos = file.find("%20")) != std::string::npos) file.replace(pos, 3, " ");
    // A link such as "#x" points into the page itself.
    if (file.empty()) file = page;
    const std::string target = ReadFile(folder + "/" + file);
    // ReadFile returns an empty string for a missing file, so an empty target file counts as
    // broken too.
    if (target.empty()) {
      broken.push_back(link);
      continue;
    }
    if (hash != std::string::npos && !HtmlAnchors(target).count(link.substr(hash + 1)))
      broken.push_back(link);
  }
  return broken;
}

}  // namespace reports_test
