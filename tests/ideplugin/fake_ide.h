#pragma once
// An IDE in memory for the plug-in's tests and the test host: a table of the
// files it can open, the modules it has open (a unit with its form file, or
// a form file alone), one edit view per source editor, and timers that a
// loop fires. Every call on its services is appended to a log as one short
// line ("OpenFile /p/Main.pas -> true"), so tests check what the plug-in did.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ideplugin/ide_services.h"

namespace ideplugin_test {

class FakeModule;
class FakeTimer;

class FakeIde : public ideplugin::IBorlandIDEServices,
                public ideplugin::IOTAWizardServices,
                public ideplugin::IModuleServices,
                public ideplugin::IActionServices,
                public ideplugin::IEditorBufferService,
                public ideplugin::ITimerService {
 public:
  FakeIde();
  ~FakeIde() override;

  // The table of files the IDE can open.
  void AddFile(const std::string& file_name);
  // Opens a file as if the user had (not logged).
  void OpenAtStart(const std::string& file_name);
  // Size of every edit view: text rows and the rightmost visible column.
  void SetViewSize(int rows, int right_column);
  // When set, every log line is also passed to it as it is made.
  void SetLogSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  const std::vector<std::string>& Log() const { return log_; }
  // The log lines that change something in the IDE (opening, showing,
  // moving, marking, painting), without the lookups.
  std::vector<std::string> Actions() const;
  // The log lines that start with prefix.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
  void Record(const std::string& line);

  std::size_t WizardCount() const { return wizards_.size(); }
  ideplugin::IOTAWizard* Wizard(int index) const;
  // Runs every timer's callback once.
  void FireTimers();
  // Fires the timers when they are due, in real time, for duration.
  void RunTimersFor(std::chrono::milliseconds duration);
  // Destroys every wizard still added (the IDE shutting down).
  void DestroyWizards();

  // IBorlandIDEServices
  ideplugin::IOTAWizardServices* WizardServices() override { return this; }
  ideplugin::IModuleServices* ModuleServices() override { return this; }
  ideplugin::IActionServices* ActionServices() override { return this; }
  ideplugin::IEditorBufferService* EditorBufferService() override { return this; }
  ideplugin::ITimerService* TimerService() override { return this; }
  void ProcessMessages() override;
  // IOTAWizardServices
  int AddWizard(std::unique_ptr<ideplugin::IOTAWizard> wizard) override;
  void RemoveWizard(int index) override;
  // IModuleServices
  ideplugin::IModule* CurrentModule() override;
  ideplugin::IModule* FindModule(const std::string& file_name) override;
  // IActionServices
  bool OpenFile(const std::string& file_name) override;
  // IEditorBufferService
  ideplugin::IModuleFileEditor* CurrentBuffer() override;
  // ITimerService
  std::unique_ptr<ideplugin::ITimer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;

  // For the fake's own objects.
  void MadeCurrent(FakeModule* module, ideplugin::IModuleFileEditor* editor);
  void TimerGone(FakeTimer* timer);
  int view_rows() const { return view_rows_; }
  int right_column() const { return right_column_; }

 private:
  FakeModule* Open(const std::string& file_name);
  FakeModule* ModuleOf(const std::string& file_name) const;

  std::map<std::string, bool> files_;  // file name -> can be opened
  std::vector<std::unique_ptr<FakeModule>> modules_;
  FakeModule* current_module_ = nullptr;
  ideplugin::IModuleFileEditor* current_editor_ = nullptr;
  std::map<int, std::unique_ptr<ideplugin::IOTAWizard>> wizards_;
  int next_wizard_index_ = 0;
  std::vector<FakeTimer*> timers_;
  int view_rows_ = 40;
  int right_column_ = 80;
  std::vector<std::string> log_;
  bool recording_ = true;  // off while the test sets the IDE up
  std::function<void(const std::string&)> sink_;
};

}  // namespace ideplugin_test
