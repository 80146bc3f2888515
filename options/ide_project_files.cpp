/*
 * Reads compiler settings out of the project files of the Delphi IDE. ReadProjectConfig finds the
 * options file beside the main file and picks a reader by the target's extension; the reader fills
 * the caller's TProjectConfig and passes switches through SetSwitch, which replaces an earlier
 * entry of the same switch. A .dproj is the hard case, because its properties depend on conditions
 * and have to be evaluated for one configuration and platform first; the older formats are read
 * key by key. The readers raise and ReadProjectConfig turns that into false and a text, whereas
 * GetMainSourceFromDproj lets its errors reach the caller.
 */
#include "options/ide_project_files.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <pugixml.hpp>

#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "options/compiler_targets.h"
#include "options/msbuild_evaluator.h"
#include "options/options_error.h"

namespace options {
namespace {

// Loads an XML file with encoding detection into doc: "" when it is read,
// else why not ("line 3: Start-end tags mismatch").
std::string LoadXmlInto(const std::string& file, pugi::xml_document& doc) {
  // The IDE's files run to some hundred kilobytes; one past the bound is no
  // project file, and reading it whole would take twice its size.
  constexpr std::int64_t kMaxIdeProjectFileBytes = std::int64_t{16} << 20;
  const std::string text = foundation::ReadBoundedTextFile(file, kMaxIdeProjectFileBytes, "The IDE project file").text;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (r) return {};
  // The line of the error, counted in the text.
  int line = 1;
  for (std::ptrdiff_t i = 0; i < r.offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
    line += text[static_cast<std::size_t>(i)] == '\n';
  // LoadXml cuts this text at its first colon, so the part before it has to stay free of colons.
  return "line " + std::to_string(line) + ": " + r.description();
}

// The same, raising with the file and reason.
pugi::xml_document LoadXml(const std::string& file) {
  if (file.empty()) throw OwnError("No IDE project file is named");
  if (!foundation::FileExists(file)) throw OwnError("Cannot find " + file);
  pugi::xml_document doc;
  if (const std::string why = LoadXmlInto(file, doc); !why.empty())
    throw OwnError("Error in XML file " + file + " (" + why.substr(0, why.find(':')) + "):" +
                   why.substr(why.find(':') + 1));
  return doc;
}

std::string NormalizePathList(std::string_view list) {
  std::string out;
  for (const std::string& part : foundation::SplitTheString(list, ';')) {
    const std::string entry = foundation::Trim(part);
    if (entry.empty()) continue;
    if (!out.empty()) out += ';';
    out += foundation::NormalizePath(entry);
  }
  return out;
}

// "1"/"true" -> "+", "0"/"false" -> "-", anything else as written (A8, Z4).
std::string SwitchValue(std::string_view value) {
  const std::string v = foundation::Trim(value);
  if (v == "1" || foundation::SameText(v, "true")) return "+";
  if (v == "0" || foundation::SameText(v, "false")) return "-";
  return v;
}

// The compiler switches of a .dproj, by property.
struct TDccSwitch {
  std::string_view property;
  char letter;
};
constexpr TDccSwitch kDccSwitches[] = {
    {"DCC_Alignment", 'A'},        {"DCC_FullBooleanEvaluations", 'B'}, {"DCC_AssertionsAtRuntime", 'C'},
    {"DCC_DebugInformation", 'D'}, {"DCC_ImportedDataReferences", 'G'}, {"DCC_LongStrings", 'H'},
    {"DCC_IOChecking", 'I'},       {"DCC_WriteableConstants", 'J'},     {"DCC_LocalDebugSymbols", 'L'},
    {"DCC_RunTimeTypeInfo", 'M'},  {"DCC_Optimize", 'O'},               {"DCC_OpenStringParams", 'P'},
    {"DCC_IntegerOverflowCheck", 'Q'}, {"DCC_RangeChecking", 'R'},      {"DCC_TypedAtParameter", 'T'},
    {"DCC_StrictVarStrings", 'V'}, {"DCC_GenerateStackFrames", 'W'},    {"DCC_ExtendedSyntax", 'X'},
    {"DCC_SymbolReferenceInfo", 'Y'}, {"DCC_MinimumEnumSize", 'Z'},
};

// An absent or blank property leaves the list's entry for that letter as it was, so defaults put
// there earlier survive.
void DprojSwitches(const TMsBuildProperties& props, foundation::TAutoStringList& list) {
  for (const TDccSwitch& s : kDccSwitches) {
    const std::string* v = props.Find(s.property);
    if (!v || foundation::Trim(*v).empty()) continue;
    std::string value = SwitchValue(*v);
    if (s.letter == 'D' && value == "2") value = "+";  // full debug information
    // SwitchValue has already turned "1" into "+", which is why anything but "-" and "2" ends as
    // "D": 0 gives "Y-", 1 gives "YD", 2 gives "Y+".
    if (s.letter == 'Y') value = value == "-" ? "-" : value == "2" ? "+" : "D";  // 1: definitions only
    SetSwitch(list, std::string(1, s.letter) + value);
  }
  if (const std::string* hints = props.Find("DCC_Hints"))
    SetSwitch(list, SwitchValue(*hints) == "-" ? "HINTS OFF" : "HINTS ON");
  if (const std::string* warnings = props.Find("DCC_Warnings"))
    SetSwitch(list, SwitchValue(*warnings) == "-" ? "WARNINGS OFF" : "WARNINGS ON");
}

// The condition without the blanks between its quoted texts, so that
// " '$(Config)' == 'My Debug' " reads "'$(Config)'=='My Debug'".
std::string BlanksOutsideQuotesRemoved(std::string_view condition) {
  std::string r;
  bool quoted = false;
  for (char c : condition) {
    if (c == '\'') quoted = !quoted;
    // The cast keeps the bytes of non-ASCII letters outside quotes, which would be negative where
    // char is signed and so count as blanks.
    if (quoted || static_cast<unsigned char>(c) > ' ') r += c;
  }
  return r;
}

// Literals that conditions compare a property with: '$(Config)'=='Debug'.
void CollectConditionLiterals(const pugi::xml_node& project, std::string_view property,
                              foundation::TAutoStringList& out) {
  // Only this order and this operator match: a condition with != or with a joined text such as
  // '$(Config)|$(Platform)' adds nothing.
  const std::string pattern = "'$(" + std::string(property) + ")'=='";
  for (pugi::xml_node group : project.children("PropertyGroup")) {
    const std::string cond = BlanksOutsideQuotesRemoved(group.attribute("Condition").value());
    for (std::size_t at = foundation::FindText(cond, pattern); at != std::string::npos;) {
      const std::size_t start = at + pattern.size();
      const std::size_t end = cond.find('\'', start);
      if (end == std::string::npos) break;
      const std::string literal = cond.substr(start, end - start);
      // A comparison with '' is a test for an unset property and names no value, so it is skipped.
      if (!literal.empty() && out.IndexOf(literal) < 0) out.Add(literal);
      // The search goes on from the closing quote, and its result counts from there, hence end +
      // next. In '$(Config)'=='Debug' or '$(Config)'=='Release' the second round finds Release.
      const std::size_t next = foundation::FindText(std::string_view(cond).substr(end), pattern);
      at = next == std::string::npos ? next : end + next;
    }
  }
}

// An error the readers below raise: its message says why without naming the
// file, which the caller adds.
struct TNotReadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

pugi::xml_document LoadXmlOrRaise(const std::string& file) {
  pugi::xml_document doc;
  if (const std::string why = LoadXmlInto(file, doc); !why.empty()) throw TNotReadable("not well-formed XML, " + why);
  return doc;
}

// The steps depend on each other: the property name decides which conditions are searched, the
// names found there decide what is set, and what is set steers the evaluation. config_name goes in
// as the wish and comes out as the configuration evaluated; an error before that leaves it
// unchanged.
bool ReadDproj(const std::string& file, int target, std::string& config_name, foundation::TAutoStringList* switches,
               TProjectConfig& config) {
  const pugi::xml_document doc = LoadXmlOrRaise(file);
  const pugi::xml_node project = doc.child("Project");
  if (!project) throw TNotReadable("not an IDE project file (no Project element)");
  const std::string folder = foundation::ExtractFileDir(file);

  // Which property names the configuration: "Config", or "Configuration"
  // in the oldest files.
  bool has_config = false;
  for (pugi::xml_node group : project.children("PropertyGroup"))
    has_config = has_config || group.child("Config") ||
                 foundation::ContainsText(group.attribute("Condition").value(), "$(Config)");
  const std::string config_property = has_config ? "Config" : "Configuration";

  foundation::TAutoStringList configs, platforms;
  for (pugi::xml_node items : project.children("ItemGroup"))
    for (pugi::xml_node bc : items.children("BuildConfiguration"))
      if (configs.IndexOf(bc.attribute("Include").value()) < 0) configs.Add(bc.attribute("Include").value());
  CollectConditionLiterals(project, config_property, configs);
  for (pugi::xpath_node p : project.select_nodes(".//Platforms/Platform[@value]"))
    platforms.Add(p.node().attribute("value").value());
  CollectConditionLiterals(project, "Platform", platforms);

  TMsBuildProperties props;
  // These are names MSBuild predefines; they have to be set before the evaluation because paths
  // and conditions in the file may refer to them.
  props.Set("MSBuildProjectName", foundation::ExtractFileBaseName(file), true);
  props.Set("MSBuildProjectDirectory", folder, true);
  props.Set("MSBuildProjectFile", foundation::ExtractFileName(file), true);
  props.Set("MSBuildProjectExtension", foundation::ExtractFileExt(file), true);
  props.AddFileProperty(config_property);
  props.AddFileProperty("Platform");
  // With Debug and Release listed, a wish for "Test" gives -1 and sets nothing, so the file's own
  // default applies; with an empty list "Test" is set as it stands. A wish for "Base" is not set
  // in either case.
  const int wanted = configs.IndexOf(config_name);
  // A configuration the file does not know gives way to the file's default;
  // a file that lists none takes the name as it is.
  if (!config_name.empty() && !foundation::SameText(config_name, "Base") && (wanted >= 0 || !configs.HasItems()))
    props.Set(config_property, wanted >= 0 ? configs.GetString(wanted) : config_name, true);
  // A platform the file does not name gives -1 here and leaves the choice to the file.
  const int platform = platforms.IndexOf(GetPlatformName(target));
  if (platform >= 0) props.Set("Platform", platforms.GetString(platform), true);

  EvaluatePropertyGroups(project, props, folder);

  config_name = props.Get(config_property);
  config.DefaultNamespace = props.Get("DCC_DefaultNamespace");
  config.Namespaces = props.Get("DCC_Namespace");
  config.Defines = props.Get("DCC_Define");
  config.UnitAliases = props.Get("DCC_UnitAlias");
  config.UnitSearchPath = NormalizePathList(props.Get("DCC_UnitSearchPath"));
  if (switches) DprojSwitches(props, *switches);
  return true;
}

// Switch letters of the older option files: A=8, B=0, C=1 ...
void LetterSwitch(std::string_view key, std::string_view value, foundation::TAutoStringList* switches) {
  if (!switches) return;
  // O=1 gives "O+" and A=8 gives "A8". A key that fits no branch, such as UnitAliases, is ignored.
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
    SetSwitch(*switches, std::string(key) + SwitchValue(value));
  else if (foundation::SameText(key, "ShowHints"))
    SetSwitch(*switches, SwitchValue(value) == "-" ? "HINTS OFF" : "HINTS ON");
  else if (foundation::SameText(key, "ShowWarnings"))
    SetSwitch(*switches, SwitchValue(value) == "-" ? "WARNINGS OFF" : "WARNINGS ON");
}

// .dof (and Delphi 1's .opt): INI files with [Compiler] and [Directories].
bool ReadDof(const std::string& file, foundation::TAutoStringList* switches, TProjectConfig& config) {
  // A missing key reads as an empty text, and the two namespace fields stay empty as this reader
  // sets neither.
  const foundation::TExtendedIniFile ini(file);
  config.Defines = ini.ReadString("Directories", "Conditionals", "");
  config.UnitSearchPath = NormalizePathList(ini.ReadString("Directories", "SearchPath", ""));
  config.UnitAliases = ini.ReadString("Compiler", "UnitAliases", "");
  for (const std::string& key : ini.ReadSection("Compiler"))
    LetterSwitch(key, ini.ReadString("Compiler", key, ""), switches);
  return true;
}

// .bdsproj: XML with <Compiler Name="X">value</Compiler> and
// <Directories Name="SearchPath">value</Directories> entries.
bool ReadBdsproj(const std::string& file, foundation::TAutoStringList* switches, TProjectConfig& config) {
  // The entries are searched at any depth and no root element is required, so well-formed XML
  // without them gives an empty configuration and true. If a name occurs twice, the later entry
  // wins.
  const pugi::xml_document doc = LoadXmlOrRaise(file);
  for (pugi::xpath_node n : doc.select_nodes("//Directories[@Name]")) {
    const std::string name = n.node().attribute("Name").value();
    const std::string value = n.node().child_value();
    if (foundation::SameText(name, "SearchPath")) config.UnitSearchPath = NormalizePathList(value);
    else if (foundation::SameText(name, "Conditionals")) config.Defines = value;
    else if (foundation::SameText(name, "NamespacePrefix")) config.Namespaces = value;
  }
  for (pugi::xpath_node n : doc.select_nodes("//Compiler[@Name]")) {
    const std::string name = n.node().attribute("Name").value();
    const std::string value = n.node().child_value();
    if (foundation::SameText(name, "UnitAliases")) config.UnitAliases = value;
    else LetterSwitch(name, value, switches);
  }
  return true;
}

}  // namespace

// An entry is either a word with a blank ("HINTS ON") or a letter with its value ("O+"). Setting
// "O-" in a list of "O+" and "HINTS ON" replaces the first entry in place; "HINTS OFF" replaces
// the second.
void SetSwitch(foundation::TAutoStringList& SwitchList, std::string_view Entry) {
  const std::size_t blank = Entry.find(' ');
  const std::string_view name = blank != std::string_view::npos ? Entry.substr(0, blank) : Entry.substr(0, 1);
  for (int i = 0; i < SwitchList.GetCount(); ++i) {
    const std::string& s = SwitchList.GetString(i);
    const std::size_t b = s.find(' ');
    const std::string_view other = b != std::string::npos ? std::string_view(s).substr(0, b)
                                                           : std::string_view(s).substr(0, 1);
    // Both entries must be of the same form, or a one-letter word like "O ON" would match "O+".
    if ((b != std::string::npos) == (blank != std::string_view::npos) && foundation::SameText(name, other)) {
      SwitchList.SetString(i, Entry);
      return;
    }
  }
  SwitchList.Add(Entry);
}

std::string GetMainSourceFromDproj(const std::string& DprojFile) {
  const std::string file = foundation::FindFileCaseInsensitive(DprojFile).value_or(DprojFile);
  const pugi::xml_document doc = LoadXml(file);
  // The first group with a filled MainSource wins; conditions are not evaluated and variables in
  // the path are not replaced. Without a Project element the loop has nothing to visit and the
  // result is empty.
  for (pugi::xml_node group : doc.child("Project").children("PropertyGroup")) {
    const std::string main = foundation::Trim(group.child_value("MainSource"));
    if (main.empty()) continue;
    const std::string path = foundation::NormalizePath(main);
    return foundation::IsAbsolutePath(path) ? path
                                            : foundation::CombinePathCanonical(foundation::ExtractFileDir(file), path);
  }
  return {};
}

bool ReadProjectConfig(const std::string& MainFile, int Target, std::string& ConfigName,
                       foundation::TAutoStringList* SwitchList, TProjectConfig& Config, std::string* ErrorText) {
  // Cleared first, so every return of false hands back an empty Config. False with ErrorText
  // untouched means that there was no file to read, so a caller who tells the two cases apart has
  // to pass it in empty.
  Config = TProjectConfig();
  const CompilerTargetInfo* info = FindCompilerTarget(Target);
  if (!info || info->ide_options_ext.empty()) return false;
  const std::optional<std::string> file =
      foundation::FindFileCaseInsensitive(foundation::ChangeFileExt(foundation::NormalizePath(MainFile), info->ide_options_ext));
  if (!file || !foundation::FileExists(*file)) return false;
  try {
    // An extension other than these two is read as an INI file.
    if (info->ide_options_ext == ".dproj") return ReadDproj(*file, Target, ConfigName, SwitchList, Config);
    if (info->ide_options_ext == ".bdsproj") return ReadBdsproj(*file, SwitchList, Config);
    return ReadDof(*file, SwitchList, Config);
  } catch (const TNotReadable& e) {
    // This handler has to stand before the one for std::exception, a base class of TNotReadable,
    // or it would never be reached.
    Config = TProjectConfig();
    if (ErrorText) *ErrorText = *file + ": " + e.what();
    return false;
  } catch (const std::exception& e) {
    // The other errors (an unreadable file, a property over its bound) say
    // what they are about; the file is named once.
    Config = TProjectConfig();
    const std::string why = e.what();
    if (ErrorText) *ErrorText = why.find(*file) != std::string::npos ? why : *file + ": " + why;
    return false;
  }
}

}  // namespace options
