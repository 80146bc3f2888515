/*
 * Builds HTML markup as strings from small helpers that append attributes, escape text and indent
 * tags. Nearly all functions are stateless: they take values, return one fragment and leave it to
 * the caller to put the fragments in order and pair opening tags with closing ones. Long tables
 * are the exception, where an object counts rows between calls and decides when to close one table
 * and go on in another. Parameters that are css classes, alignments or ready markup are written as
 * given, so a caller must pass text that is already valid there.
 */
#include "reports/framework/html_writer.h"

namespace reports::framework {
namespace {

// A negative count gives no blanks; passed on unchecked it would turn into a huge unsigned length.
std::string Blanks(int count) { return std::string(count > 0 ? count : 0, ' '); }

// Attribute form: a blank, name="value".
void Attr(std::string& out, std::string_view name, std::string_view value) {
  // The value is not escaped here. Whoever passes free text has to run it through HtmlEscape
  // first, or a quote in it would end the attribute early.
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

void OptAttr(std::string& out, std::string_view name, std::string_view value) {
  if (!value.empty()) Attr(out, name, value);
}

void OptAttr(std::string& out, std::string_view name, int value) {
  // Only -1 means "no attribute". Zero is a real value: a border of 0 is written as border="0".
  if (value != -1) Attr(out, name, std::to_string(value));
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '\0': return out;
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlAnchor(std::string_view name, int indent) {
  std::string out = Blanks(indent) + "<a";
  Attr(out, "name", HtmlEscape(name));
  // Closed at once: an open name anchor would swallow the rest of the page.
  return out + "></a>";
}

std::string HtmlBodyOn(std::string_view on_load, std::string_view css_class, int indent) {
  std::string out = Blanks(indent) + "<body";
  OptAttr(out, "class", css_class);
  OptAttr(out, "onLoad", on_load);
  return out + ">";
}

std::string HtmlBodyOff(int indent) { return Blanks(indent) + "</body>"; }

std::string HtmlBulletListOn(std::string_view type, int indent) {
  std::string out = Blanks(indent) + "<ul";
  OptAttr(out, "type", type);
  return out + ">";
}

std::string HtmlBulletListOff(int indent) { return Blanks(indent) + "</ul>"; }

std::string HtmlComment(std::string_view text) {
  // "--" may not appear inside a comment; a double hyphen is split.
  std::string escaped = HtmlEscape(text);
  std::string safe;
  // Compares with the last character already written, so runs of any length are split: "a--b"
  // becomes "a- -b" and "---" becomes "- - -". The blanks put around the text below keep a hyphen
  // at either end away from the comment's own delimiters.
  for (char c : escaped) {
    if (c == '-' && !safe.empty() && safe.back() == '-') safe += ' ';
    safe += c;
  }
  return "<!-- " + safe + " -->";
}

std::string HtmlHRef(std::string_view url, std::string_view text, bool escape,
                     std::string_view css_class, std::string_view status, std::string_view title,
                     std::string_view target) {
  std::string out = "<a";
  Attr(out, "href", HtmlEscape(url));
  OptAttr(out, "target", HtmlEscape(target));
  OptAttr(out, "title", HtmlEscape(title));
  if (!status.empty()) {
    Attr(out, "onMouseOver", "window.status='" + HtmlEscape(status) + "';return true;");
    Attr(out, "onMouseOut", "window.status=window.defaultStatus; return true;");
  }
  OptAttr(out, "class", css_class);
  out += '>';
  // With escape off the text goes in as markup, which lets a link hold tags of its own; the caller
  // then answers for its escaping.
  out += escape ? HtmlEscape(text) : std::string(text);
  return out + "</a>";
}

std::string HtmlImage(std::string_view src, std::string_view align, int border, int indent,
                      int width, int height) {
  std::string out = Blanks(indent);
  // An alignment is given by a paragraph around the image, so the same test has to guard the
  // opening tag here and the closing tag below.
  if (!align.empty()) {
    out += "<p";
    Attr(out, "align", align);
    out += '>';
  }
  out += "<img";
  Attr(out, "src", HtmlEscape(src));
  OptAttr(out, "border", border);
  OptAttr(out, "width", width);
  OptAttr(out, "height", height);
  out += '>';
  if (!align.empty()) out += "</p>";
  return out;
}

std::string HtmlLinkRelStylesheet(std::string_view href, int indent) {
  std::string out = Blanks(indent) + "<link";
  Attr(out, "rel", "stylesheet");
  Attr(out, "href", HtmlEscape(href));
  out += '>';
  out += kCrLf;
  return out;
}

// The text is inserted as markup, not escaped. The item has no end tag, which HTML allows: the
// next item or the end of the list closes it.
std::string HtmlListItem(std::string_view text, std::string_view type, int indent) {
  std::string out = Blanks(indent) + "<li";
  Attr(out, "type", type);
  out += '>';
  out += text;
  return out;
}

std::string HtmlTableOn(std::string_view css_class, std::string_view id) {
  std::string out = "<table";
  OptAttr(out, "class", css_class);
  OptAttr(out, "id", id);
  return out + ">";
}

// Border, spacing and padding are written whatever their value; only the width can be left out.
std::string HtmlTableOn(std::string_view css_class, int width, int border, int cell_spacing,
                        int cell_padding, int indent) {
  std::string out = Blanks(indent) + "<table";
  Attr(out, "border", std::to_string(border));
  OptAttr(out, "width", width);
  Attr(out, "cellspacing", std::to_string(cell_spacing));
  Attr(out, "cellpadding", std::to_string(cell_padding));
  OptAttr(out, "class", css_class);
  out += '>';
  out += kCrLf;
  return out;
}

std::string HtmlTableOff(int indent) {
  std::string out = Blanks(indent) + "</table>";
  out += kCrLf;
  return out;
}

// classes, aligns and widths are matched to cells by index and may be shorter than cells: a column
// beyond their end simply gets no such attribute. The number of cells alone decides the number of
// columns.
std::string HtmlTableRow(const THtmlStrings& cells, const THtmlStrings& classes,
                         const THtmlAlignArray& aligns, const THtmlStrings& widths,
                         std::string_view row_class, int indent, bool header, bool escape,
                         bool one_line) {
  const std::string_view tag = header ? "th" : "td";
  std::string out = Blanks(indent) + "<tr";
  OptAttr(out, "class", row_class);
  out += '>';
  if (!one_line) out += kCrLf;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!one_line) out += Blanks(indent + 2);
    out += '<';
    out += tag;
    const THtmlAlign align = i < aligns.size() ? aligns[i] : THtmlAlign::haNone;
    // haLeft and haNone write nothing, so such a cell keeps the alignment the browser or the style
    // sheet gives it.
    if (align == THtmlAlign::haCenter) Attr(out, "align", "center");
    if (align == THtmlAlign::haRight) Attr(out, "align", "right");
    if (i < widths.size()) OptAttr(out, "width", widths[i]);
    // An empty cell gets no class; it is filled with a non-breaking space below, so that it still
    // has content to draw.
    if (i < classes.size() && !cells[i].empty()) OptAttr(out, "class", classes[i]);
    out += '>';
    if (cells[i].empty())
      out += "&nbsp;";
    else
      out += escape ? HtmlEscape(cells[i]) : cells[i];
    out += "</";
    out += tag;
    out += '>';
  }
  return out + Blanks(indent) + "</tr>";
}

// One cell across the given number of columns. The text is taken as markup, so user data must be
// escaped by the caller. The font tags appear only when there is both a text and a class.
std::string HtmlTableRowColspan(std::string_view text, std::string_view font_class, int columns,
                                int indent, bool one_line) {
  std::string out = Blanks(indent) + HtmlTrOn({}, {});
  if (!one_line) out += kCrLf;
  if (!one_line) out += Blanks(indent + 2);
  out += HtmlTdOn({}, {}, {}, false, columns, {});
  if (!text.empty()) {
    if (!font_class.empty()) {
      out += "<font";
      Attr(out, "class", font_class);
      out += '>';
    }
    out += text;
    if (!font_class.empty()) out += "</font>";
  } else {
    out += "&nbsp;";
  }
  out += HtmlTdOff();
  if (!one_line) out += kCrLf;
  return out + Blanks(indent) + HtmlTrOff();
}

// Only the title is escaped, being the one value here meant for free text; id, class and align are
// written as given.
std::string HtmlTdOn(std::string_view id, std::string_view css_class, std::string_view title,
                     bool no_wrap, int colspan, std::string_view align) {
  std::string out = "<td";
  OptAttr(out, "class", css_class);
  OptAttr(out, "title", HtmlEscape(title));
  OptAttr(out, "colspan", colspan);
  OptAttr(out, "align", align);
  if (no_wrap) out += " nowrap";
  OptAttr(out, "id", id);
  return out + ">";
}

std::string HtmlTdOff() { return "</td>"; }

std::string HtmlText(std::string_view text, std::string_view css_class, int indent, bool escape) {
  std::string body = escape ? HtmlEscape(text) : std::string(text);
  // Without a class there is no tag at all, and the indent is dropped too.
  if (css_class.empty()) return body;
  std::string out = Blanks(indent) + "<font";
  Attr(out, "class", css_class);
  return out + ">" + body + "</font>";
}

std::string HtmlTitle(std::string_view text, int indent) {
  return Blanks(indent) + "<title>" + HtmlEscape(text) + "</title>";
}

std::string HtmlTrOn(std::string_view id, std::string_view css_class) {
  std::string out = "<tr";
  OptAttr(out, "id", id);
  OptAttr(out, "class", css_class);
  return out + ">";
}

std::string HtmlTrOff() { return "</tr>"; }

// Call it once before each entry, since every call adds the entry's rows to the count. With
// entries of one row the first 1000 calls return nothing and call 1001 starts a new part. The
// limit is tested before adding, so an entry of 50 rows after 990 stays whole and makes a part of
// 1040; the break comes at the next entry.
std::string THtmlTableParts::Before(std::size_t rows) {
  // A table row of the report's 10 point text, in pixels: the height a
  // part is given before the browser has laid it out.
  constexpr std::size_t kRowPixels = 20;
  std::string out;
  if (rows_ >= kPartRows) {
    // The first part is a plain table in the page, so only later parts have a block to close. The
    // last table and its block are closed by the caller and End.
    out = parted_ ? "</table></div>" : "</table>";
    out += kCrLf;
    // The block is as wide as its table would be in the page (fit-content),
    // so the table is neither cut nor laid out otherwise.
    out += "<div style=\"content-visibility: auto; contain-intrinsic-size: auto 1px auto " +
           std::to_string(kPartRows * kRowPixels) + "px; width: fit-content\">";
    // The opening tag ends the second line without a line break of its own, unlike the closing
    // line before it. The reserved height above is 1000 * 20 = 20000 pixels.
    out += table_on_;
    parted_ = true;
    rows_ = 0;
  }
  rows_ += rows;
  return out;
}

// To be written after the last closing table tag. The selector finds the blocks by the start of
// their style text, so that text in Before must go on beginning with exactly "content-visibility:
// auto;". The view points to a literal and stays valid.
std::string_view THtmlTableParts::End() const {
  if (!parted_) return {};
  // A rule of the page outweighs the block's own style only when important.
  return "</div>\r\n<style>div[style^=\"content-visibility: auto;\"]:last-of-type"
         "{content-visibility: visible !important}</style>";
}

const std::vector<std::string>& BuiltInStyleSheet() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // class names are matched by the css_class values that reports pass to the writers; a renamed
  // rule leaves the markup using it unstyled.
  static const std::vector<std::string> lines = {
      "<STYLE TYPE=\"text/css\">",
      "<!--",
      "  BODY{BACKGROUND: #FFFFC4; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  H1{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 14pt}",
      "  TD{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  TH{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  .Attention{COLOR: #FF0000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  .IdN{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}",
      "  .IdT{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-STYLE: ITALIC}",
      "  .IdL{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  .Contents{COLOR: #0000FF; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}",
      "  .Label{COLOR: #0000FF; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}",
      "  .Legend{COLOR: #0000FF; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}",
      "  .Numeric{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 8pt}",
      "  .ReportHeader{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 14pt; FONT-WEIGHT: BOLD}",
      "  .SectionHeader{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 12pt; FONT-WEIGHT: BOLD}",
      "  .MainHeader{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}",
      "  .TableBorder{BORDER-BOTTOM: #000000 1px solid; BORDER-LEFT: #000000 1px solid; BORDER-RIGHT: "
      "#000000 1px solid; BORDER-TOP: #000000 1px solid}",
      "  .TableLegend{COLOR: #008080; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}",
      "-->",
      "</STYLE>",
  };
  return lines;
}

}  // namespace reports::framework
