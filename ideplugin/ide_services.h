#pragma once
// The IDE as the plug-in sees it: a small set of service interfaces that the
// hosting IDE implements and hands to INITWIZARD0001. The plug-in uses no more
// of the IDE than these operations. Every call runs on the IDE's main thread.
//
// Pointers that a service returns belong to the IDE and stay valid for the
// current timer event only; the plug-in never keeps them. A service or
// object that the IDE does not offer is nullptr. Where the IDE's objects
// offer further roles (a module-file editor that is a source editor), the
// Query... operations give that role or nullptr; they stand for the IDE's
// lookup by interface identifier and need no run-time type information
// across the library boundary.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ideplugin {

// A position in an edit view, 1-based column and line.
struct EditPos {
  int col = 1;
  int line = 1;
  bool operator==(const EditPos&) const = default;
};

// A character position: 0-based character index in a 1-based line.
struct CharPos {
  int char_index = 0;
  int line = 1;
};

inline constexpr std::uint32_t kWizardStateEnabled = 1;

// A wizard that the plug-in adds to the IDE. The IDE owns it once added.
class IOTAWizard {
 public:
  virtual ~IOTAWizard() = default;
  virtual void AfterSave() = 0;
  virtual void BeforeSave() = 0;
  virtual void Destroyed() = 0;
  virtual void Modified() = 0;
  virtual std::string GetIDString() const = 0;
  virtual std::string GetName() const = 0;
  virtual std::uint32_t GetState() const = 0;  // kWizardState... flags
  virtual void Execute() = 0;
};

class IOTAWizardServices {
 public:
  virtual ~IOTAWizardServices() = default;
  // Takes the wizard over; the index to remove it by, negative on failure.
  virtual int AddWizard(std::unique_ptr<IOTAWizard> wizard) = 0;
  // Destroys the wizard added under index.
  virtual void RemoveWizard(int index) = 0;
};

class IEditBlock {
 public:
  virtual ~IEditBlock() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void BeginBlock() = 0;  // at the view's cursor
  virtual void EndBlock() = 0;    // at the view's cursor
  virtual int EndingColumn() const = 0;
};

// The module edit view role of an edit view.
class IModuleEditView {
 public:
  virtual ~IModuleEditView() = default;
  // Brings the view's editor window to the front.
  virtual void Activate() = 0;
};

class IEditView {
 public:
  virtual ~IEditView() = default;
  virtual int ViewRows() const = 0;  // the height of the view in text rows
  virtual int RightColumn() const = 0;  // the rightmost visible column
  virtual void SetTopPos(EditPos top) = 0;
  virtual EditPos ConvertPos(CharPos pos) const = 0;
  virtual EditPos CursorPos() const = 0;
  virtual void SetCursorPos(EditPos pos) = 0;
  virtual IEditBlock* Block() = 0;
  virtual void Paint() = 0;
  virtual IModuleEditView* QueryModuleEditView() = 0;
};

class ISourceEditor;
class IFormEditor;

// The editor of one file of a module.
class IModuleFileEditor {
 public:
  virtual ~IModuleFileEditor() = default;
  virtual std::string FileName() const = 0;
  virtual void Show() = 0;
  virtual ISourceEditor* QuerySourceEditor() = 0;
  virtual IFormEditor* QueryFormEditor() = 0;
};

class ISourceEditor : public IModuleFileEditor {
 public:
  virtual int EditViewCount() const = 0;
  virtual IEditView* EditView(int index) = 0;
};

class IFormEditor : public IModuleFileEditor {};

// A unit with its files (the .pas and its form file, say).
class IModule {
 public:
  virtual ~IModule() = default;
  virtual int ModuleFileCount() const = 0;
  virtual IModuleFileEditor* ModuleFileEditor(int index) = 0;
};

class IModuleServices {
 public:
  virtual ~IModuleServices() = default;
  virtual IModule* CurrentModule() = 0;
  virtual IModule* FindModule(const std::string& file_name) = 0;
};

class IActionServices {
 public:
  virtual ~IActionServices() = default;
  // Opens a file in the IDE's editor; false when the IDE cannot.
  virtual bool OpenFile(const std::string& file_name) = 0;
};

class IEditorBufferService {
 public:
  virtual ~IEditorBufferService() = default;
  // The editor of the buffer in front, nullptr when none.
  virtual IModuleFileEditor* CurrentBuffer() = 0;
};

// A repeating timer; destroying it stops it.
class ITimer {
 public:
  virtual ~ITimer() = default;
};

class ITimerService {
 public:
  virtual ~ITimerService() = default;
  // A running timer that calls on_tick on the main thread every interval_ms.
  virtual std::unique_ptr<ITimer> CreateTimer(int interval_ms, std::function<void()> on_tick) = 0;
};

// What the IDE hands to the plug-in.
class IBorlandIDEServices {
 public:
  virtual ~IBorlandIDEServices() = default;
  virtual IOTAWizardServices* WizardServices() = 0;
  virtual IModuleServices* ModuleServices() = 0;
  virtual IActionServices* ActionServices() = 0;
  virtual IEditorBufferService* EditorBufferService() = 0;
  virtual ITimerService* TimerService() = 0;
  // Lets the IDE handle its pending window messages.
  virtual void ProcessMessages() = 0;
};

}  // namespace ideplugin
