/*
 * Collects modules and their uses entries as XML in memory, then writes the whole document to
 * "Lattix.xml" in one go; calls run BeginModule, its AddDependency calls, EndModule, and Prepare
 * last.
 */
#include "reports/calls/lattix_export.h"

#include "foundation/path_utils.h"
#include "foundation/text_file.h"

namespace reports {

using framework::XmlEscape;

// The root element stays open so that modules can be added inside it; Prepare closes it.
TLattixExport::TLattixExport() : writer_(true, true) {
  writer_.OpenElement("ldi", "delimiter=\"/\" system=\"corvexa\"");
}

void TLattixExport::BeginModule(const std::string& path, bool has_form) {
  writer_.OpenElement("element",
                      "name=\"" + XmlEscape(path) + "\" type=\"" + (has_form ? "form" : "source") + "\"");
}

void TLattixExport::AddDependency(const std::string& provider_path, bool interface_list) {
  writer_.WriteIndent();
  writer_.WriteLine("<uses provider=\"" + XmlEscape(provider_path) + "\" kind=\"" +
                    (interface_list ? "public-uses" : "private-uses") + "\"/>");
}

void TLattixExport::EndModule() { writer_.CloseElement(); }

// Closes every element still open, the root included, so no module can be added inside it
// afterwards. The caller owns the returned writer.
std::unique_ptr<foundation::TAtomicFileWriter> TLattixExport::Prepare(const std::string& folder) {
  while (writer_.OpenCount() > 0) writer_.CloseElement();
  auto file = std::make_unique<foundation::TAtomicFileWriter>(
      foundation::IncludeTrailingPathDelimiter(folder) + "Lattix.xml", foundation::TLinkRule::kReplace);
  file->Write(writer_.Bytes());
  return file;
}

}  // namespace reports
