/*
 * Translates the text of a form into its TPF0 binary stream, and generates a Pascal project whose
 * form files use both encodings. The translation trims the text into lines, then Object walks them
 * recursively, writing properties through Value and Short and descending into child objects
 * afterwards. The generator builds each form as text and passes the even-numbered ones through
 * that translation. The encoders append to one shared output string, so the order of calls is the
 * order of the bytes.
 */
#include "form_project_writer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>


namespace reports_test {
namespace {

// Value tags and object flags of the binary stream.
constexpr char kVaNull = 0, kVaInt8 = 2, kVaInt16 = 3, kVaInt32 = 4, kVaString = 6, kVaIdent = 7, kVaFalse = 8,
               kVaTrue = 9, kVaSet = 11;
constexpr unsigned char kFlagInherited = 1, kFlagInline = 4;

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// Writes one length byte and then the characters, so Left becomes 04 4C 65 66 74. The length must
// fit that byte, hence the limit of 255.
void Short(std::string& out, std::string_view s) {
  if (s.size() > 255) throw std::invalid_argument("short string too long");
  out += static_cast<char>(s.size());
  out += s;
}

// Picks the tag from the first character, so v must not be empty. Only the exact spellings True
// and False get their own tags; other words become identifiers.
void Value(std::string& out, const std::string& v) {
  if (v.front() == '\'') {
    std::string text;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
      text += v[i];
      if (v[i] == '\'') ++i;  // '' is one quote
    }
    out += kVaString;
    Short(out, text);
  } else if (v.front() == '[') {
    out += kVaSet;
    std::stringstream items(v.substr(1, v.size() - 2));
    // An empty item is dropped because its zero length would read as the end of the set. [akLeft,
    // akTop] becomes the tag, two short strings and a zero byte.
    for (std::string item; std::getline(items, item, ',');)
      if (const std::string t = Trim(item); !t.empty()) Short(out, t);
    Short(out, "");
  } else if (v.front() == '-' || std::isdigit(static_cast<unsigned char>(v.front()))) {
    const std::int64_t n = std::stoll(v);
    // The smallest width that holds the number is used, low byte first: 100 takes one byte, while
    // 640 is 0x0280 and is written as 80 02 after the 16-bit tag.
    if (n >= -128 && n <= 127) {
      out += kVaInt8;
      out += static_cast<char>(n);
    } else if (n >= -32768 && n <= 32767) {
      out += kVaInt16;
      const auto w = static_cast<std::uint16_t>(n);
      out += static_cast<char>(w & 0xFF);
      out += static_cast<char>(w >> 8);
    } else {
      out += kVaInt32;
      const auto w = static_cast<std::uint32_t>(n);
      for (int k = 0; k < 4; ++k) out += static_cast<char>((w >> (8 * k)) & 0xFF);
    }
  } else if (v == "True" || v == "False") {
    out += v == "True" ? kVaTrue : kVaFalse;
  } else {
    out += kVaIdent;
    Short(out, v);
  }
}

// Writes one object from lines[i] (its "object" line) to its "end".
std::size_t Object(const std::vector<std::string>& lines, std::size_t i, std::string& out) {
  std::stringstream head(lines[i]);
  std::string word, name, cls;
  head >> word >> name >> cls;
  name.pop_back();  // the colon
  // A plain object has no prefix byte; inherited gives F1 and inline gives F4. The class then goes
  // before the name, the reverse of the text line.
  if (word == "inherited") out += static_cast<char>(0xF0 | kFlagInherited);
  if (word == "inline") out += static_cast<char>(0xF0 | kFlagInline);
  Short(out, cls);
  Short(out, name);
  // In the stream an object's properties all come before its children, so child positions are only
  // noted here and written once the property list is closed.
  std::vector<std::size_t> children;
  ++i;
  for (; i < lines.size() && lines[i] != "end"; ++i) {
    const std::string& l = lines[i];
    if (l.rfind("object ", 0) == 0 || l.rfind("inherited ", 0) == 0 || l.rfind("inline ", 0) == 0) {
      children.push_back(i);
      int depth = 0;  // skip to the child's end
      // Counts openings against ends: for Panel1 holding Edit11 the depth goes 1, 2, 1, 0, and i
      // stops on Panel1's end. The outer loop's increment then steps past it.
      for (; i < lines.size(); ++i) {
        if (lines[i].rfind("object ", 0) == 0 || lines[i].rfind("inherited ", 0) == 0 ||
            lines[i].rfind("inline ", 0) == 0)
          ++depth;
        else if (lines[i] == "end" && --depth == 0)
          break;
      }
      continue;
    }
    const std::size_t eq = l.find(" = ");
    Short(out, l.substr(0, eq));
    Value(out, l.substr(eq + 3));
  }
  // This zero closes the property list and the one after the loop closes the child list; both are
  // written even when the list is empty.
  out += kVaNull;
  for (std::size_t c : children) Object(lines, c, out);
  out += kVaNull;
  return i;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

std::string TextFormToBinary(std::string_view text) {
  std::vector<std::string> lines;
  std::stringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);)
    if (std::string t = Trim(line); !t.empty()) lines.push_back(std::move(t));
  std::string out = "TPF0";
  Object(lines, 0, out);
  return out;
}

int WriteGeneratedFormProject(const std::string& folder, int form_count) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(CVX_SOURCE_DIR) + "/tests/data/reports/forms/Forms.pas", folder + "/Forms.pas",
                             std::filesystem::copy_options::overwrite_existing);
  int objects = 0;
  WriteText(folder + "/Frame1.pas",
            "unit Frame1;\ninterface\nuses Forms;\ntype\n  TFrame1 = class(TFrame)\n    FrameEdit: TEdit;\n  end;\n"
            "implementation\n{$R *.dfm}\nend.\n");
  WriteText(folder + "/Frame1.dfm",
            "object Frame1: TFrame1\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 60\n"
            "  object FrameEdit: TEdit\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 21\n"
            "    TabOrder = 0\n  end\nend\n");
  objects += 2;
  std::string uses = "  Forms,\n  Frame1 in 'Frame1.pas'";
  // A plain form adds 16 objects (itself, 3 panels, 12 edits), or 17 with a frame, and an
  // inherited one adds 4. With form_count 4 the result is 2 + 3 * 16 + 4 = 54.
  for (int n = 1; n <= form_count; ++n) {
    const std::string unit = "Gen" + std::to_string(n), form = "Form" + std::to_string(n);
    // Every fourth form inherits the form before it.
    const bool inherited = n % 4 == 0;
    // n - 1 is never a multiple of 4 here, so the ancestor is a plain form that has the Panel1 and
    // Edit11 changed below.
    const std::string ancestor = inherited ? "TForm" + std::to_string(n - 1) : "TForm";
    std::string fields, dfm;
    if (inherited) {
      dfm = "inherited " + form + ": T" + form + "\n  Caption = '" + form + "'\n";
      dfm += "  object Extra: TButton\n    Left = 400\n    Top = 8\n    Width = 75\n    Height = 25\n"
             "    TabOrder = 9\n  end\n";
      // Values taken over from the ancestor form, some of them changed.
      dfm += "  inherited Panel1: TPanel\n    Left = 10\n    inherited Edit11: TEdit\n      Top = 30\n    end\n  end\n";
      fields = "    Extra: TButton;\n";
      objects += 4;
    } else {
      dfm = "object " + form + ": T" + form + "\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 480\n"
            "  BorderStyle = bsDialog\n  Caption = '" + form + "'\n  Position = poScreenCenter\n";
      ++objects;
      // Panels nested three deep, each with a row of edits and a button.
      std::string indent = "  ";
      for (int level = 1; level <= 3; ++level) {
        const std::string panel = "Panel" + std::to_string(level);
        dfm += indent + "object " + panel + ": TPanel\n" + indent + "  Left = " + std::to_string(level * 4) + "\n" +
               indent + "  Top = 0\n" + indent + "  Width = 600\n" + indent + "  Height = 400\n";
        fields += "    " + panel + ": TPanel;\n";
        ++objects;
        for (int e = 1; e <= 4; ++e) {
          const std::string edit = "Edit" + std::to_string(level) + std::to_string(e);
          // Across a row Left rises from 118 to 448 while TabOrder falls from 3 to 0. Top
          // alternates between 9 and 8, and the widths run from 101 to 104.
          dfm += indent + "  object " + edit + ": TEdit\n" + indent + "    Left = " + std::to_string(8 + e * 110) +
                 "\n" + indent + "    Top = " + std::to_string(8 + (e % 2)) + "\n" + indent +
                 "    Width = " + std::to_string(100 + e) + "\n" + indent + "    Height = 21\n" + indent +
                 "    HelpContext = " + std::to_string(e) + "\n" + indent + "    TabOrder = " +
                 std::to_string(4 - e) + "\n" + indent + "    OnChange = " + edit + "Change\n" + indent + "  end\n";
          fields += "    " + edit + ": TEdit;\n";
          ++objects;
        }
        indent += "  ";
      }
      for (int level = 3; level >= 1; --level) {
        indent.resize(indent.size() - 2);
        dfm += indent + "end\n";
      }
      // Form 20 gets no frame, since multiples of 4 took the other branch.
      if (n % 5 == 0) {
        dfm += "  inline FrameA: TFrame1\n    Left = 0\n    Top = 420\n    Width = 200\n    Height = 60\n  end\n";
        fields += "    FrameA: TFrame1;\n";
        ++objects;
      }
    }
    dfm += "end\n";
    const std::string uses_line = inherited ? "Forms, Frame1, Gen" + std::to_string(n - 1) : "Forms, Frame1";
    WriteText(folder + "/" + unit + ".pas", "unit " + unit + ";\ninterface\nuses " + uses_line + ";\ntype\n  T" +
                                                form + " = class(" + ancestor + ")\n" + fields +
                                                "  end;\nimplementation\n{$R *.dfm}\nend.\n");
    // Inherited forms have even numbers, so they are all binary; plain forms occur in both
    // encodings.
    WriteText(folder + "/" + unit + ".dfm", n % 2 == 0 ? TextFormToBinary(dfm) : dfm);
    uses += ",\n  " + unit + " in '" + unit + ".pas'";
  }
  WriteText(folder + "/Main.dpr", "program Main;\nuses\n" + uses + ";\nbegin\nend.\n");
  return objects;
}

}  // namespace reports_test
