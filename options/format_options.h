// The HTML format keys that the project file (section "Format") and the
// multi-project file (section "MultiFormat") share.
#pragma once

#include <string>

namespace options {

struct TFormatOptions {
  bool UseFrames = true;
  bool UseFrameBorder = true;
  bool ShowSectionIndex = true;
  bool UseClassAttention = true;
  bool UseClassIDName = true;
  bool UseClassIDType = true;
  bool UseClassIDLocation = true;
  bool UseClassContents = true;
  bool UseClassLabel = true;
  bool UseClassLegend = true;
  bool UseClassNumeric = true;
  bool UseClassMainHeader = true;
  bool UseClassReportHeader = true;
  bool UseClassSectionHeader = true;
  bool UseClassTableBorder = true;
  bool UseClassTableLegend = true;
  std::string StyleSheetPath;
  std::string HeaderIncludePath;
  std::string FooterIncludePath;
  std::string IndexFrameStyleSheetPath;
  std::string IndexFrameHeaderIncludePath;
  std::string IndexFrameFooterIncludePath;
};

}  // namespace options
