#pragma once
// The plug-in's one wizard. Its timer polls the shared source-location block
// every 300 ms on the IDE's main thread and opens each request's file at its
// line: the line is centred in the editor and marked from its first
// character to the right edge of the window, with the cursor at the end.
// The wizard owns its timer; the IDE owns the wizard once it is added.

#include <memory>
#include <string>

#include "ideplugin/ide_services.h"
#include "ideplugin/shared_source_location.h"

namespace ideplugin {

inline constexpr int kPollIntervalMs = 300;

class TSourceLocatorWizard : public IOTAWizard {
 public:
  // block may be nullptr (not mapped): the timer then finds nothing.
  // REQUIRES: ide and block outlive the wizard.
  TSourceLocatorWizard(IBorlandIDEServices& ide, TSharedSourceLocation* block);

  void AfterSave() override {}
  void BeforeSave() override {}
  void Destroyed() override {}
  void Modified() override {}
  std::string GetIDString() const override { return "Velmora.DelphiSourceWizard"; }
  std::string GetName() const override { return "Velmora Delphi Source Wizard"; }
  std::uint32_t GetState() const override { return kWizardStateEnabled; }
  void Execute() override {}

  // Takes a pending request and opens it.
  void TimerTick();
  void OpenSourceAtLine(const std::string& FileName, int Line);

 private:
  IBorlandIDEServices& ide_;
  TSharedSourceLocation* block_;
  std::unique_ptr<ITimer> timer_;  // nullptr when the IDE offers no timers
};

}  // namespace ideplugin
