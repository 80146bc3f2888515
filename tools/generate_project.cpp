// Writes a large generated project for scale measurements:
//   cvx_generate_project -o folder -c copies [-e examples-folder] [-m members]
// Each copy holds the example project's units under names of its own
// (StockItem7, MainForm7, ...) and one unit of classes, a generic, a helper
// and plain routines that share the names Create, Add and Save, overloaded,
// so that every copy adds candidates for the same call names. The program
// Scale.dpr uses every unit; the include file is shared by all copies.
// With -m the folder gets a multi-project instead: Multi.cvm naming the
// project files Member1/Scale.cvp ... MemberN/Scale.cvp, each beside its own
// program of the given copies (the same units in every member, as programs
// that share their code).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kClassesPerCopy = 6;  // classes of the overload unit, each derived from the one before

// The example units, renamed by appending the copy number.
constexpr std::string_view kUnits[] = {"StockItem", "StockStorage", "StockReport", "MainForm"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cvx_generate_project: cannot read " << path << "\n";
    std::exit(kExitUsage);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Replaces every whole-word occurrence of a unit name by the copy's name.
std::string RenameUnits(const std::string& text, int copy) {
  std::string out;
  out.reserve(text.size() + text.size() / 50);
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (IsIdChar(text[i]) && (i == 0 || !IsIdChar(text[i - 1]))) {
      for (std::string_view u : kUnits) {
        const std::size_t end = i + u.size();
        if (text.compare(i, u.size(), u) == 0 && (end == text.size() || !IsIdChar(text[end]))) {
          out.append(u).append(std::to_string(copy));
          i = end;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The overload unit of one copy: classes that redeclare Create, Add and
// Save as overloads, a generic list, a class helper and plain routines of
// the same names, and a routine calling them all.
std::string OverloadUnit(int copy) {
  const std::string n = std::to_string(copy);
  std::ostringstream u;
  u << "unit Overloads" << n << ";\n\n{$I Inventory.inc}\n\ninterface\n\nuses\n"
    << "  System.SysUtils, System.Classes, System.Generics.Collections, StockItem" << n << ";\n\ntype\n";
  for (int k = 0; k < kClassesPerCopy; ++k) {
    const std::string cls = "TShape" + n + "_" + std::to_string(k);
    const std::string base = k == 0 ? "TObject" : "TShape" + n + "_" + std::to_string(k - 1);
    u << "  " << cls << " = class(" << base << ")\n  private\n    FCount: Integer;\n    FName: string;\n  public\n"
      << "    constructor Create; overload;\n    constructor Create(ACount: Integer); overload;\n"
      << "    procedure Add(AValue: Integer); overload;\n    procedure Add(const AText: string); overload;\n"
      << "    function Save(const AFileName: string): Boolean; overload;\n"
      << "    function Save(AStream: TStream; AFlags: Integer = 0): Boolean; overload;\n"
      << "    property Count: Integer read FCount;\n  end;\n\n";
  }
  u << "  TBag" << n << "<T> = class\n  private\n    FItems: TList<T>;\n  public\n"
    << "    constructor Create; overload;\n    procedure Add(const AItem: T); overload;\n"
    << "    procedure Add(const AItems: array of T); overload;\n  end;\n\n"
    << "  TShapeHelper" << n << " = class helper for TShape" << n << "_0\n  public\n"
    << "    procedure Save(AValue: Double); overload;\n  end;\n\n"
    << "procedure Add(var ATotal: Integer; AValue: Integer); overload;\n"
    << "procedure Add(var ATotal: Double; AValue: Double); overload;\n"
    << "function Save(AItem: TStockItem): Boolean; overload;\n"
    << "function Save(const AText: string): Boolean; overload;\n"
    << "procedure UseOverloads" << n << ";\n\nimplementation\n\n";
  for (int k = 0; k < kClassesPerCopy; ++k) {
    const std::string cls = "TShape" + n + "_" + std::to_string(k);
    u << "constructor " << cls << ".Create;\nbegin\n  inherited Create;\n  FName := '" << cls << "';\nend;\n\n"
      << "constructor " << cls << ".Create(ACount: Integer);\nbegin\n  Create;\n  FCount := ACount;\nend;\n\n"
      << "procedure " << cls << ".Add(AValue: Integer);\nbegin\n  Inc(FCount, AValue);\nend;\n\n"
      << "procedure " << cls << ".Add(const AText: string);\nbegin\n  Add(Length(AText));\n  FName := FName + AText;\nend;\n\n"
      << "function " << cls << ".Save(const AFileName: string): Boolean;\nvar\n  S: TFileStream;\nbegin\n"
      << "  S := TFileStream.Create(AFileName, fmCreate);\n  try\n    Result := Save(S);\n  finally\n    S.Free;\n"
      << "  end;\nend;\n\n"
      << "function " << cls << ".Save(AStream: TStream; AFlags: Integer): Boolean;\nbegin\n"
      << "  Result := (AStream <> nil) and (FCount + AFlags >= 0);\nend;\n\n";
  }
  u << "constructor TBag" << n << "<T>.Create;\nbegin\n  inherited Create;\n  FItems := TList<T>.Create;\nend;\n\n"
    << "procedure TBag" << n << "<T>.Add(const AItem: T);\nbegin\n  FItems.Add(AItem);\nend;\n\n"
    << "procedure TBag" << n << "<T>.Add(const AItems: array of T);\nvar\n  I: Integer;\nbegin\n"
    << "  for I := Low(AItems) to High(AItems) do\n    Add(AItems[I]);\nend;\n\n"
    << "procedure TShapeHelper" << n << ".Save(AValue: Double);\nbegin\n  Add(Round(AValue));\nend;\n\n"
    << "procedure Add(var ATotal: Integer; AValue: Integer);\nbegin\n  ATotal := ATotal + AValue;\nend;\n\n"
    << "procedure Add(var ATotal: Double; AValue: Double);\nbegin\n  ATotal := ATotal + AValue;\nend;\n\n"
    << "function Save(AItem: TStockItem): Boolean;\nbegin\n  Result := AItem <> nil;\nend;\n\n"
    << "function Save(const AText: string): Boolean;\nbegin\n  Result := AText <> '';\nend;\n\n"
    << "procedure UseOverloads" << n << ";\nvar\n  Total: Integer;\n  Sum: Double;\n  Bag: TBag" << n
    << "<Integer>;\n";
  for (int k = 0; k < kClassesPerCopy; ++k) u << "  Shape" << k << ": TShape" << n << "_" << k << ";\n";
  u << "begin\n  Total := 0;\n  Sum := 0;\n  Bag := TBag" << n << "<Integer>.Create;\n  Bag.Add(1);\n"
    << "  Bag.Add([1, 2, 3]);\n";
  for (int k = 0; k < kClassesPerCopy; ++k) {
    const std::string v = "Shape" + std::to_string(k);
    u << "  " << v << " := TShape" << n << "_" << k << ".Create(" << k << ");\n  " << v << ".Add(" << k << ");\n  "
      << v << ".Add('x');\n  if " << v << ".Save('shape.txt') then\n    Add(Total, " << v << ".Count);\n  "
      << v << ".Save(2.5);\n  " << v << ".Free;\n";
  }
  u << "  Add(Sum, 1.5);\n  if Save('total') then\n    Add(Total, 1);\n  Bag.Free;\nend;\n\nend.\n";
  return u.str();
}

void WriteProgram(const fs::path& folder, int copies) {
  std::ostringstream p;
  p << "program Scale;\n\n{$I Inventory.inc}\n\nuses\n  Vcl.Forms";
  for (int c = 1; c <= copies; ++c) {
    for (std::string_view u : kUnits) p << ",\n  " << u << c << " in '" << u << c << ".pas'";
    p << ",\n  Overloads" << c << " in 'Overloads" << c << ".pas'";
  }
  p << ";\n\n{$R *.res}\n\nbegin\n  Application.Initialize;\n";
  for (int c = 1; c <= copies; ++c) p << "  UseOverloads" << c << ";\n";
  p << "  Application.Run;\nend.\n";
  WriteFile(folder / "Scale.dpr", p.str());
}

int Usage() {
  std::cerr << "usage: cvx_generate_project -o folder -c copies [-e examples-folder] [-m members]\n";
  return kExitUsage;
}

// The example files every copy is made from.
struct TExampleTexts {
  std::string include, item, storage, report, form, dfm;
};

TExampleTexts ReadExamples(const fs::path& examples) {
  TExampleTexts t;
  t.include = ReadFile(examples / "Inventory.inc");
  t.item = Replace(ReadFile(examples / "src" / "StockItem.pas"), "{$I ..\\Inventory.inc}", "{$I Inventory.inc}");
  t.storage = ReadFile(examples / "StockStorage.pas");
  t.report = ReadFile(examples / "StockReport.pas");
  t.form = ReadFile(examples / "MainForm.pas");
  t.dfm = ReadFile(examples / "MainForm.dfm");
  return t;
}

void WriteProject(const fs::path& out, int copies, const TExampleTexts& t) {
  fs::create_directories(out);
  WriteFile(out / "Inventory.inc", t.include);
  for (int c = 1; c <= copies; ++c) {
    const std::string n = std::to_string(c);
    WriteFile(out / ("StockItem" + n + ".pas"), RenameUnits(t.item, c));
    WriteFile(out / ("StockStorage" + n + ".pas"), RenameUnits(t.storage, c));
    WriteFile(out / ("StockReport" + n + ".pas"), RenameUnits(t.report, c));
    WriteFile(out / ("MainForm" + n + ".pas"), RenameUnits(t.form, c));
    WriteFile(out / ("MainForm" + n + ".dfm"), t.dfm);
    WriteFile(out / ("Overloads" + n + ".pas"), OverloadUnit(c));
  }
  WriteProgram(out, copies);
}

// Relative paths: the folder can be moved or copied as a whole.
void WriteMultiProject(const fs::path& out, int copies, int members, const TExampleTexts& t) {
  std::ostringstream cvm;
  cvm << "[MultiGeneral]\nReportDir=out\n";
  for (int m = 1; m <= members; ++m) {
    const std::string folder = "Member" + std::to_string(m);
    WriteProject(out / folder, copies, t);
    WriteFile(out / folder / "Scale.cvp", "[General]\nReportDir=out\n\n[Project]\nPath=Scale.dpr\n");
    cvm << "ProjectPaths" << m << "=" << folder << "/Scale.cvp\n";
  }
  WriteFile(out / "Multi.cvm", cvm.str());
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out;
  fs::path examples = CVX_EXAMPLES_DIR;
  int copies = 0;
  bool multi = false;  // -m: a multi-project of that many members
  int members = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view opt = argv[i];
    if (opt == "-o") out = argv[i + 1];
    else if (opt == "-c") copies = std::atoi(argv[i + 1]);
    else if (opt == "-e") examples = argv[i + 1];
    else if (opt == "-m") {
      multi = true;
      members = std::atoi(argv[i + 1]);
    } else return Usage();
  }
  if (out.empty() || copies <= 0 || argc % 2 == 0 || (multi && members <= 0)) return Usage();
  const TExampleTexts texts = ReadExamples(examples);
  if (multi) {
    WriteMultiProject(out, copies, members, texts);
    std::cout << "# wrote " << members << " members of " << copies << " copies to " << out.string() << "\n";
    return kExitOk;
  }
  WriteProject(out, copies, texts);
  std::cout << "# wrote " << copies << " copies to " << out.string() << "\n";
  return kExitOk;
}
