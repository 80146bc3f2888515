#pragma once

// The dependency-tool export of the Uses report: Lattix.xml, one <element>
// per examined module holding one <uses> per uses entry the Usage section
// writes. UTF-8 with a byte-order mark, CR LF line ends. Paths use "/", and
// the root's delimiter attribute says so, so the tool splits them right.

#include <memory>
#include <string>

#include "foundation/text_file.h"
#include "reports/framework/xml_writer.h"

namespace reports {

class TLattixExport {
 public:
  TLattixExport();
  void BeginModule(const std::string& path, bool has_form);
  void AddDependency(const std::string& provider_path, bool interface_list);
  void EndModule();
  // Closes the root and writes the bytes of folder/Lattix.xml to its
  // temporary file; the caller commits it (with the Uses report's own file).
  // Raises EOwnHandledError when the file cannot be written.
  std::unique_ptr<foundation::TAtomicFileWriter> Prepare(const std::string& folder);
  // The file's bytes so far (tests).
  const std::string& Bytes() const { return writer_.Bytes(); }

 private:
  framework::TXmlStreamWriter writer_;
};

}  // namespace reports
