#include "source/dfm_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/exceptions.h"
#include "source/source_module.h"
#include "source_fixture.h"

namespace source {
namespace {

// Writes the binary form stream the IDE stores.
class FormWriter {
 public:
  FormWriter() { s_ = "TPF0"; }
  FormWriter& Short(std::string_view t) {
    s_ += static_cast<char>(t.size());
    s_ += t;
    return *this;
  }
  FormWriter& Byte(int b) {
    s_ += static_cast<char>(b);
    return *this;
  }
  template <typename T>
  FormWriter& Raw(T v) {
    s_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  FormWriter& Object(std::string_view cls, std::string_view name) { return Short(cls).Short(name); }
  FormWriter& Prop(std::string_view name) { return Short(name); }
  const std::string& Bytes() const { return s_; }

 private:
  std::string s_;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string SampleBinaryForm() {
  FormWriter w;
  w.Object("TForm1", "Form1");
  w.Prop("Left").Byte(2).Byte(10);
  w.Prop("Caption").Byte(6).Short("Hi\r\nit's");
  w.Prop("Width").Byte(3).Raw<int16_t>(300);
  w.Prop("Visible").Byte(9);
  w.Prop("Font.Style").Byte(11).Short("fsBold").Short("fsItalic").Byte(0);
  w.Prop("Items.Strings").Byte(1).Byte(6).Short("a").Byte(6).Short("b").Byte(0);
  w.Prop("Columns").Byte(14).Byte(1).Prop("Width").Byte(2).Byte(0xFB).Byte(0).Byte(0);
  w.Byte(0);  // end of the form's properties
  w.Object("TButton", "Button1");
  w.Prop("Tag").Byte(4).Raw<int32_t>(100000);
  w.Prop("OnClick").Byte(7).Short("Button1Click");
  w.Byte(0).Byte(0);  // no properties left, no children
  w.Byte(0);          // the form's children end
  return w.Bytes();
}

TEST(DfmConverter, BinaryGivesTheTextFormText) {
  std::string text = ReadText(source_test::DataDir() + "/forms/Text.dfm");
  EXPECT_TRUE(IsBinaryForm(SampleBinaryForm()));
  EXPECT_FALSE(IsBinaryForm(text));
  EXPECT_EQ(text, ConvertBinaryFormToText(SampleBinaryForm(), "Form1.dfm"));
}

TEST(DfmConverter, OtherValuesAndInheritedObjects) {
  FormWriter w;
  w.Byte(0xF1).Object("TFrame2", "Frame");  // inherited
  w.Prop("Ratio").Byte(21).Raw<double>(1.5);
  w.Prop("Hint").Byte(18).Raw<uint32_t>(2).Raw<char16_t>(u'\u00e9').Raw<char16_t>(u'x');
  w.Prop("Data").Byte(10).Raw<uint32_t>(3).Byte(0x01).Byte(0xAB).Byte(0xFF);
  w.Prop("Link").Byte(13);
  w.Byte(0).Byte(0);
  EXPECT_EQ("inherited Frame: TFrame2\n  Ratio = 1.5\n  Hint = #233'x'\n  Data = {\n    01ABFF}\n  Link = nil\nend\n",
            ConvertBinaryFormToText(w.Bytes(), "f.dfm"));
}

TEST(DfmConverter, TruncatedStreamIsAClearError) {
  std::string bytes = SampleBinaryForm();
  bytes.resize(bytes.size() / 2);
  try {
    ConvertBinaryFormToText(bytes, "Broken.dfm");
    FAIL() << "no error";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.dfm"), std::string::npos);
  }
}

// The 16-bit resource header the IDE writes before the stream: FF, the type
// 0A 00 (RCDATA), the name (a zero-ended string, or FF and a number), the
// memory flags and the size of the stream.
std::string ResourceHeader(std::string_view name, std::size_t size) {
  std::string h("\xFF\x0A\x00", 3);
  h += name;
  if (name.empty() || static_cast<unsigned char>(name[0]) != 0xFF) h += '\0';
  h += std::string("\x30\x10", 2);
  for (int i = 0; i < 4; ++i) h += static_cast<char>((size >> (8 * i)) & 0xFF);
  return h;
}

TEST(DfmConverter, ResourceHeaderBeforeTheStreamIsSkipped) {
  const std::string form = SampleBinaryForm();
  const std::string text = ConvertBinaryFormToText(form, "Form1.dfm");
  const std::string kCases[] = {
      ResourceHeader("TFORM1", form.size()) + form,
      ResourceHeader(std::string("\xFF\x01\x00", 3), form.size()) + form,  // a numbered name
      ResourceHeader("", form.size()) + form,
      ResourceHeader("TFORM1", form.size()) + form + std::string(3, '\0'),  // padding after the data
  };
  for (const std::string& bytes : kCases) {
    SCOPED_TRACE(bytes.substr(3, 8));
    EXPECT_TRUE(IsBinaryForm(bytes));
    EXPECT_EQ(text, ConvertBinaryFormToText(bytes, "Form1.dfm"));
  }
  // A text form in UTF-16 starts FF FE: no resource.
  EXPECT_FALSE(IsBinaryForm(std::string("\xFF\xFEo\0b\0", 6)));
}

// A header cut short or not matching its data names the file, the byte and
// what was expected there.
TEST(DfmConverter, BrokenResourceHeaderNamesTheByteAndWhatWasExpected) {
  const std::string form = SampleBinaryForm();
  const std::string header = ResourceHeader("TFORM1", form.size());  // the size at bytes 12 to 15
  const struct {
    std::string bytes;
    std::string message;
  } kCases[] = {
      {"\xFF", "the resource header is cut short, expected the resource type 0A 00 (RCDATA) at byte 1"},
      {std::string("\xFF\x0A\x00TFO", 6), "expected the zero byte that ends the resource name at byte 3"},
      {header.substr(0, 11), "the resource header is cut short, expected the resource's memory flags (a word) at byte 10"},
      {header.substr(0, 14), "the resource header is cut short, expected the size of the form data (a double word) at byte 12"},
      {ResourceHeader("TFORM1", form.size() + 1) + form,
       "the resource header gives " + std::to_string(form.size() + 1) + " bytes of form data, expected at most the " +
           std::to_string(form.size()) + " that follow it at byte 12"},
      {ResourceHeader("TFORM1", 2) + form, "expected the signature TPF0 after the resource header at byte 16"},
      {ResourceHeader("TFORM1", 20) + "object Form1: TForm1", "expected the signature TPF0 after the resource header at byte 16"},
      {std::string("\xFF\x0A\x00\xFF\x01", 5),
       "the resource header is cut short, expected the resource name's number (FF and a word) at byte 3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    EXPECT_TRUE(IsBinaryForm(c.bytes));
    try {
      ConvertBinaryFormToText(c.bytes, "Form1.dfm");
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_EQ("Invalid binary form file Form1.dfm: " + c.message, std::string(e.what()));
    }
  }
}

// Found by fuzzing: lists nested in lists (and collections whose items hold
// lists) recursed without a bound until the stack overflowed.
TEST(DfmConverter, DeeplyNestedValuesAreAClearError) {
  const struct {
    const char* name;
    std::string item;  // the bytes that open one more level
  } kCases[] = {
      {"lists", std::string("\x01", 1)},
      {"collections", std::string("\x0E\x01\x01X", 4)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FormWriter w;
    w.Object("TForm1", "Form1").Prop("Items");
    std::string bytes = w.Bytes();
    for (int i = 0; i < 200000; ++i) bytes += c.item;
    try {
      ConvertBinaryFormToText(bytes, "Deep.dfm");
      FAIL() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
    }
  }
  // Nesting as deep as real forms have stays readable.
  FormWriter w;
  w.Object("TForm1", "Form1").Prop("Items");
  for (int i = 0; i < 20; ++i) w.Byte(1);
  for (int i = 0; i < 20; ++i) w.Byte(0);
  w.Byte(0).Byte(0);
  const std::string text = ConvertBinaryFormToText(w.Bytes(), "Nested.dfm");
  EXPECT_EQ(std::count(text.begin(), text.end(), '('), 20) << text;
}

TEST(DfmConverter, ModuleLoadsABinaryForm) {
  source_test::TempDir dir;
  std::string unit = dir.Write("Unit1.pas", "unit Unit1;\ninterface\nimplementation\n{$R *.dfm}\nend.\n");
  dir.Write("UNIT1.DFM", SampleBinaryForm());
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceModule m(0, dir.Path(), unit, "Unit1", &handler, TModuleFileKind::kUnit);
  m.Load({});
  ASSERT_TRUE(m.LoadFormFile());
  EXPECT_TRUE(m.FormIsBinary());
  EXPECT_EQ("UNIT1.DFM", m.GetFormFileName());
  EXPECT_EQ(ReadText(source_test::DataDir() + "/forms/Text.dfm"), m.GetFormText());
  EXPECT_EQ(18, m.GetFormLineCount());
  EXPECT_EQ("  Left = 10", m.GetFormLine(1));
  EXPECT_EQ(2, m.DfmLoc2LineNr(MakeLocation(0, 1)));
  EXPECT_EQ(static_cast<int64_t>(SampleBinaryForm().size()), m.FormFileSize());
}

// A text form's lines end in CR LF, LF or a lone CR, on either side of the
// 16-byte blocks they are found in, and the last needs no line end.
TEST(DfmConverter, TextFormLinesEndAsWritten) {
  source_test::TempDir dir;
  std::string unit = dir.Write("Unit2.pas", "unit Unit2;\ninterface\nimplementation\n{$R *.dfm}\nend.\n");
  const std::string lines[] = {"object Form2: TForm2", "  Caption = 'caf\xC3\xA9 ok'", "", "  Left = 1234567",
                               "  Top = 8", "  Hint = '" + std::string(40, 'x') + "'", "end"};
  const char* const ends[] = {"\r\n", "\r", "\r\n", "\n", "\r", "\r\n", ""};
  std::string text;
  for (std::size_t i = 0; i < std::size(lines); ++i) text += lines[i] + ends[i];
  dir.Write("Unit2.dfm", text);
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceModule m(0, dir.Path(), unit, "Unit2", &handler, TModuleFileKind::kUnit);
  m.Load({});
  ASSERT_TRUE(m.LoadFormFile());
  EXPECT_FALSE(m.FormIsBinary());
  ASSERT_EQ(static_cast<int>(std::size(lines)), m.GetFormLineCount());
  for (int i = 0; i < m.GetFormLineCount(); ++i) EXPECT_EQ(lines[i], m.GetFormLine(i)) << i;
}

}  // namespace
}  // namespace source
