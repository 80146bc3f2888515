#pragma once
// The Delphi IDEs that the plug-in can be registered in, by IDE number 5
// (Delphi 5) to 27 (Delphi 11): the IDE's key under HKEY_CURRENT_USER, the
// plug-in's value name in the key's "Experts" sub-key, and the version folder
// that the IDE's program path holds. Some version folders recur ("5.0" is
// Delphi 5 and Delphi 2007), as the IDEs named them.

#include <array>
#include <string>
#include <string_view>

namespace ideplugin {

struct DelphiIde {
  int number;
  std::string_view name;
  std::string_view key;           // under HKEY_CURRENT_USER
  std::string_view plugin_value;  // value name under key + "\Experts"
  std::string_view version_folder;
};

inline constexpr int kFirstIdeNumber = 5;
inline constexpr int kLastIdeNumber = 27;

inline constexpr std::array<DelphiIde, kLastIdeNumber - kFirstIdeNumber + 1> kDelphiIdes = {{
    {5, "Delphi 5", "Software\\Borland\\Delphi\\5.0", "CvxWiz", "5.0"},
    {6, "Delphi 6", "Software\\Borland\\Delphi\\6.0", "CvxWiz", "6.0"},
    {7, "Delphi 7", "Software\\Borland\\Delphi\\7.0", "CvxWiz", "7.0"},
    {8, "Delphi 8", "Software\\Borland\\BDS\\2.0", "CvxWiz", "2.0"},
    {9, "Delphi 2005", "Software\\Borland\\BDS\\3.0", "CvxWiz", "3.0"},
    {10, "Delphi 2006", "Software\\Borland\\BDS\\4.0", "CvxWiz", "4.0"},
    {11, "Delphi 2007", "Software\\Borland\\BDS\\5.0", "CvxWiz", "5.0"},
    {12, "Delphi 2009", "Software\\CodeGear\\BDS\\6.0", "CvxWiz3", "6.0"},
    {13, "Delphi 2010", "Software\\CodeGear\\BDS\\7.0", "CvxWiz2", "7.0"},
    {14, "Delphi XE", "Software\\Embarcadero\\BDS\\8.0", "CvxWiz4", "8.0"},
    {15, "Delphi XE2", "Software\\Embarcadero\\BDS\\9.0", "CvxWiz5", "9.0"},
    {16, "Delphi XE3", "Software\\Embarcadero\\BDS\\10.0", "CvxWiz6", "10.0"},
    {17, "Delphi XE4", "Software\\Embarcadero\\BDS\\11.0", "CvxWiz7", "11.0"},
    {18, "Delphi XE5", "Software\\Embarcadero\\BDS\\12.0", "CvxWiz8", "12.0"},
    {19, "Delphi XE6", "Software\\Embarcadero\\BDS\\14.0", "CvxWiz9", "14.0"},
    {20, "Delphi XE7", "Software\\Embarcadero\\BDS\\15.0", "CvxWiz10", "15.0"},
    {21, "Delphi XE8", "Software\\Embarcadero\\BDS\\16.0", "CvxWiz11", "16.0"},
    {22, "Delphi 10", "Software\\Embarcadero\\BDS\\17.0", "CvxWiz12", "17.0"},
    {23, "Delphi 10.1", "Software\\Embarcadero\\BDS\\18.0", "CvxWiz13", "18.0"},
    {24, "Delphi 10.2", "Software\\Embarcadero\\BDS\\19.0", "CvxWiz14", "19.0"},
    {25, "Delphi 10.3", "Software\\Embarcadero\\BDS\\20.0", "CvxWiz15", "20.0"},
    {26, "Delphi 10.4", "Software\\Embarcadero\\BDS\\21.0", "CvxWiz16", "21.0"},
    {27, "Delphi 11", "Software\\Embarcadero\\BDS\\22.0", "CvxWiz17", "22.0"},
}};

// The row of an IDE number; nullptr outside 5..27.
constexpr const DelphiIde* FindDelphiIde(int number) {
  if (number < kFirstIdeNumber || number > kLastIdeNumber) return nullptr;
  return &kDelphiIdes[number - kFirstIdeNumber];
}

// The IDE's "Experts" key, where the plug-in's value is registered.
inline std::string ExpertsKey(const DelphiIde& ide) { return std::string(ide.key) + "\\Experts"; }

}  // namespace ideplugin
