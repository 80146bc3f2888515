// The HTML fragment writers and the XML stream writer, as golden strings.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "reports/framework/html_writer.h"
#include "reports/framework/xml_writer.h"

namespace reports::framework {
namespace {

using H = THtmlAlign;

// The class, alignment and width lists run parallel to the cells and may be shorter; a cell past
// the end of a list gets no such attribute. In the second case x takes the single width and class,
// y takes the second alignment, and z is left bare.
TEST(ReportsHtml, TableRowForms) {
  struct Case {
    const char* what;
    std::string got;
    std::string expected;
  };
  const Case kCases[] = {
      {"class only on a non-empty cell; empty cell is &nbsp;",
       HtmlTableRow({"a", ""}, {"IdN", "IdT"}, {}, {}, {}, 0, false, true, true),
       "<tr><td class=\"IdN\">a</td><td>&nbsp;</td></tr>"},
      {"short arrays; left gives no align; right and center do",
       HtmlTableRow({"x", "y", "z"}, {"C"}, {H::haLeft, H::haRight}, {"10"}, "R", 0, true, false,
                    true),
       "<tr class=\"R\"><th width=\"10\" class=\"C\">x</th><th align=\"right\">y</th><th>z</th></tr>"},
      {"center alignment and escaping",
       HtmlTableRow({"<&>"}, {}, {H::haCenter}, {}, {}, 0, false, true, true),
       "<tr><td align=\"center\">&lt;&amp;&gt;</td></tr>"},
      {"unescaped content is copied",
       HtmlTableRow({"<b>"}, {}, {}, {}, {}, 0, false, false, true), "<tr><td><b></td></tr>"},
      {"several lines with indent",
       HtmlTableRow({"a", "b"}, {}, {}, {}, {}, 2, false, true, false),
       "  <tr>\r\n    <td>a</td>    <td>b</td>  </tr>"},
      {"spanning row without text ignores the font class",
       HtmlTableRowColspan("", "Label", 3, 0, true), "<tr><td colspan=\"3\">&nbsp;</td></tr>"},
      {"spanning row with text and class, several lines",
       HtmlTableRowColspan("T", "Label", 2, 0, false),
       "<tr>\r\n  <td colspan=\"2\"><font class=\"Label\">T</font></td>\r\n</tr>"},
      {"href with target, title and status handlers",
       HtmlHRef("a.htm#x", "A&B", true, "C", "st", "ti", "main"),
       "<a href=\"a.htm#x\" target=\"main\" title=\"ti\" onMouseOver=\"window.status='st';return "
       "true;\" onMouseOut=\"window.status=window.defaultStatus; return true;\" class=\"C\">A&amp;B</a>"},
      {"href values are escaped like anchor names", HtmlHRef("#A&B", "t", false),
       "<a href=\"#A&amp;B\">t</a>"},
      {"anchor is escaped and closed", HtmlAnchor("A&B", 2), "  <a name=\"A&amp;B\"></a>"},
      {"text without class: bare text, no indent", HtmlText("a<b", "", 4, true), "a&lt;b"},
      {"text with class", HtmlText("x", "Label", 1, false), " <font class=\"Label\">x</font>"},
      {"table, second form, ends with CRLF", HtmlTableOn("TableBorder", -1, 1, 1, 1, 0),
       "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\" class=\"TableBorder\">\r\n"},
      {"table, first form", HtmlTableOn("", ""), "<table>"},
      {"table off ends with CRLF", HtmlTableOff(0), "</table>\r\n"},
      {"style sheet link ends with CRLF", HtmlLinkRelStylesheet("s.css", 2),
       "  <link rel=\"stylesheet\" href=\"s.css\">\r\n"},
      {"td with options", HtmlTdOn("i", "c", "t\"", true, 2, "right"),
       "<td class=\"c\" title=\"t&quot;\" colspan=\"2\" align=\"right\" nowrap id=\"i\">"},
      {"image in a paragraph", HtmlImage("C 1.jpg", "left", 0, 0),
       "<p align=\"left\"><img src=\"C 1.jpg\" border=\"0\"></p>"},
      {"list item", HtmlListItem("x", "DISC", 0), "<li type=\"DISC\">x"},
      {"body on", HtmlBodyOn("", "", 0), "<body>"},
      {"title", HtmlTitle("A<B", 2), "  <title>A&lt;B</title>"},
      {"comment splits a double hyphen", HtmlComment("a--b"), "<!-- a- -b -->"},
  };
  for (const Case& c : kCases) {
    // The cases share one comparison, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, c.got);
  }
}

// An apostrophe passes through unchanged here, while XmlEscape turns it into &apos;. The two
// functions are not interchangeable where exact output matters.
TEST(ReportsHtml, EscapeKeepsApostropheAndStopsAtNul) {
  EXPECT_EQ("it's &quot;&lt;x&gt;&quot; &amp;", HtmlEscape("it's \"<x>\" &"));
  // The explicit length 5 keeps the NUL and "cd" inside the view. Built from the bare literal, the
  // view would end after "ab" and the test would pass without reaching the NUL.
  EXPECT_EQ("ab", HtmlEscape(std::string_view("ab\0cd", 5)));
}

TEST(ReportsHtml, StyleSheetHas21LinesAnd13Classes) {
  const auto& lines = BuiltInStyleSheet();
  // This has to stop the test on failure, because front() and back() below need a non-empty list.
  ASSERT_EQ(21u, lines.size());
  EXPECT_EQ("<STYLE TYPE=\"text/css\">", lines.front());
  EXPECT_EQ("</STYLE>", lines.back());
  int classes = 0;
  // rfind with position 0 matches only at the start of a line, so a line counts when it opens with
  // two blanks and a dot; a dot further along does not add to the 13.
  for (const auto& l : lines)
    if (l.rfind("  .", 0) == 0) ++classes;
  EXPECT_EQ(13, classes);
}

// CloseElement takes no name: the writer remembers what is open and closes the innermost, which is
// why the two first calls give section and then report.
TEST(ReportsXml, WriterIndentsEscapesAndEndsLinesWithCrLf) {
  // The first flag chooses standalone "yes" or "no", the second whether there is a declaration at
  // all.
  TXmlStreamWriter xml(true, true);
  // Attributes are passed as finished markup, so the caller escapes the value and adds the quotes.
  // Element text is different: WriteElement escapes it itself, and escaping it beforehand would
  // double the entities.
  xml.OpenElement("report", "name=\"" + XmlEscape("A<'&>\"") + "\"");
  xml.OpenElement("section");
  xml.WriteElement("item", "x", "id=\"3\"");
  // An element with empty text is left out altogether: the expected document goes from the item
  // straight to the end of the section.
  xml.WriteElement("empty", "");
  xml.CloseElement();
  xml.CloseElement();
  xml.CloseElement();  // nothing open: writes nothing
  // Bytes() starts with the three-byte UTF-8 byte order mark; Text() below starts at the
  // declaration, without it.
  EXPECT_EQ(std::string("\xEF\xBB\xBF", 3), xml.Bytes().substr(0, 3));
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
      "<report name=\"A&lt;&apos;&amp;&gt;&quot;\">\r\n"
      "  <section>\r\n"
      "    <item id=\"3\">x</item>\r\n"
      "  </section>\r\n"
      "</report>\r\n",
      std::string(xml.Text()));
}

// The five markup characters become entities. A byte that cannot stand in XML text becomes a
// visible \xNN with two upper-case hex digits, one group per byte, so a cut sequence E2 82 gives
// two groups. Some literals are split, as in "a\x80" "b", because a hex escape takes in every hex
// digit after it and would swallow the b.
TEST(XmlEscape, MarkupBytesAndOddBytes) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } kCases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a<b>&'\"", "a&lt;b&gt;&amp;&apos;&quot;"},
      {"tab\tand\r\nends", "tab\tand\r\nends"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      // Bytes in no UTF-8 sequence: Latin-1, a lone continuation, a cut sequence, an overlong form.
      {"caf\xE9", "caf\\xE9"},
      {"a\x80" "b", "a\\x80b"},
      {"end\xE2\x82", "end\\xE2\\x82"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      // Control characters XML cannot hold.
      {"a\x01" "b\x1F", "a\\x01b\\x1F"},
      {std::string_view("nul\0x", 5), "nul\\x00x"},
      // Valid UTF-8 of no XML character: U+FFFE and U+FFFF (U+FFFD is one).
      {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "a\\xEF\\xBF\\xBEb\\xEF\\xBF\\xBF"},
      {"\xEF\xBF\xBD \xEF\xBF\xBC", "\xEF\xBF\xBD \xEF\xBF\xBC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(c.escaped, XmlEscape(c.text));
    // What comes out is a well-formed document's text.
    pugi::xml_document doc;
    // The escaped text is tried both as an attribute value and as element content. load_string
    // reads up to the first NUL, so one left in the output would cut the document before its end
    // tag and the load would fail.
    EXPECT_TRUE(doc.load_string(("<a b=\"" + XmlEscape(c.text) + "\">" + XmlEscape(c.text) + "</a>").c_str()));
  }
}

TEST(ReportsXml, NoDeclarationWhenNotAsked) {
  TXmlStreamWriter xml(false, false);
  xml.WriteElement("a", "<&'>");
  EXPECT_EQ("<a>&lt;&amp;&apos;&gt;</a>\r\n", std::string(xml.Text()));
  // No element is written here, so the declaration must be there as soon as the writer exists.
  TXmlStreamWriter with(false, true);
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n", std::string(with.Text()));
}

}  // namespace
}  // namespace reports::framework
