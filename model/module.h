// Modules (programs, units, packages, libraries) and labels.
#pragma once

#include <cstdint>
#include <memory>

#include "model/element.h"
#include "model/members_dictionary.h"

namespace model {

// A program, unit, package or library. Keeps its top-level declarations for
// unit-qualified lookups and its interface part for the units that use it.
class TModule final : public TAbsBaseElement {
 public:
  TModule() : TAbsBaseElement(TElementClass::kModule) { SetIdentKind(TIdentKind::kModule); }
  ~TModule() override;
  int GetModuleIndex() const override { return location_.Module; }
  void SetModuleKind(int kind) { module_kind_ = static_cast<std::uint8_t>(kind); }
  int GetKind() const { return module_kind_; }
  // Top-level declarations; interfaced ones also enter the interface part.
  void AddDeclaration(TAbsBaseElement* element, bool interfaced);
  TAbsBaseElement* FindDeclaration(int name_id) const;
  TAbsBaseElement* FindInterfaceDeclaration(int name_id) const;
  const TMembersDictionary* GetInterfaceDeclarations() const { return interface_.get(); }
  const TMembersDictionary* GetDeclarations() const { return all_.get(); }
  // Line where the implementation section starts, -1 when unknown.
  void SetImplementationLine(std::int32_t line) { impl_line_ = line; }
  std::int32_t GetImplementationLine() const { return impl_line_; }

 private:
  std::unique_ptr<TMembersDictionary> interface_;
  std::unique_ptr<TMembersDictionary> all_;
  std::int32_t impl_line_ = -1;
  std::uint8_t module_kind_ = 0;
  friend class TRunMark;  // compares the state a parse may change
};

class TPascalLabel final : public TAbsBaseElement {
 public:
  TPascalLabel() : TAbsBaseElement(TElementClass::kLabel) { SetIdentKind(TIdentKind::kLabel); }
};

}  // namespace model
