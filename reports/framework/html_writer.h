#pragma once

// HTML fragment writers. Each writer returns one piece of markup (a tag, a
// table row, a page fragment) for a report to append to its output lines; the
// writers know nothing of reports. Every text and attribute value that can hold
// user data goes through HtmlEscape.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports::framework {

enum class THtmlAlign { haNone, haLeft, haCenter, haRight };
using THtmlAlignArray = std::vector<THtmlAlign>;
using THtmlStrings = std::vector<std::string>;

inline constexpr std::string_view kCrLf = "\r\n";

// '"', '&', '<' and '>' become entities; the apostrophe is kept; the text ends
// at its first NUL character.
std::string HtmlEscape(std::string_view text);

std::string HtmlAnchor(std::string_view name, int indent);  // "<a name=..."></a>"
std::string HtmlBodyOn(std::string_view on_load, std::string_view css_class, int indent);
std::string HtmlBodyOff(int indent);
std::string HtmlBulletListOn(std::string_view type, int indent);
std::string HtmlBulletListOff(int indent);
std::string HtmlComment(std::string_view text);
// The href, target and title values are escaped too, so a link always matches
// the (escaped) anchor name it points to.
std::string HtmlHRef(std::string_view url, std::string_view text, bool escape,
                     std::string_view css_class = {}, std::string_view status = {},
                     std::string_view title = {}, std::string_view target = {});
std::string HtmlImage(std::string_view src, std::string_view align, int border, int indent,
                      int width = -1, int height = -1);
std::string HtmlLinkRelStylesheet(std::string_view href, int indent);  // ends with CRLF
std::string HtmlListItem(std::string_view text, std::string_view type, int indent);
std::string HtmlTableOn(std::string_view css_class, std::string_view id);
// Second form: ends with CRLF. width -1 = no width attribute.
std::string HtmlTableOn(std::string_view css_class, int width, int border, int cell_spacing,
                        int cell_padding, int indent);
std::string HtmlTableOff(int indent);  // ends with CRLF
std::string HtmlTableRow(const THtmlStrings& cells, const THtmlStrings& classes,
                         const THtmlAlignArray& aligns, const THtmlStrings& widths,
                         std::string_view row_class, int indent, bool header, bool escape,
                         bool one_line);
std::string HtmlTableRowColspan(std::string_view text, std::string_view font_class, int columns,
                                int indent, bool one_line);
std::string HtmlTdOn(std::string_view id, std::string_view css_class, std::string_view title,
                     bool no_wrap, int colspan, std::string_view align);
std::string HtmlTdOff();
std::string HtmlText(std::string_view text, std::string_view css_class, int indent, bool escape);
std::string HtmlTitle(std::string_view text, int indent);
std::string HtmlTrOn(std::string_view id, std::string_view css_class);
std::string HtmlTrOff();

// A long table written in parts. A browser lays out every row of a page
// as it comes in and keeps it laid out: a table of hundreds of thousands of
// rows takes it half a minute and gigabytes. What it may leave unlaid while
// out of view (content-visibility) must be a block, never rows of a table;
// so after its first part a table goes on in tables of its own with the
// same opening tag, each in such a block, sized beforehand for its rows so
// that the scroll bar spans the whole page from the start. Parts break
// between entries (runs of rows that belong together) only, so an entry is
// never split; a table of one part is written as it always was.
class THtmlTableParts {
 public:
  // About the rows of a part: a part costs the browser little to lay out
  // as it comes into view, and is some forty screens long.
  static constexpr std::size_t kPartRows = 1000;

  // table_on: the table's opening tag, as HtmlTableOn writes it.
  explicit THtmlTableParts(std::string table_on) : table_on_(std::move(table_on)) {}
  // What to write before an entry of `rows` rows: the end of the part and
  // the start of the next (two lines) when the part is full, else empty.
  std::string Before(std::size_t rows);
  // What to write after the table's end: closes the block of the last
  // part, which is always laid out, so that Ctrl+End lands on the real end
  // (the parts before it may be taller than they were sized); empty for a
  // table of one part.
  std::string_view End() const;

 private:
  std::string table_on_;
  std::size_t rows_ = 0;  // rows of the current part so far
  bool parted_ = false;
};

// The 21 lines of the built-in style sheet.
const std::vector<std::string>& BuiltInStyleSheet();

}  // namespace reports::framework
