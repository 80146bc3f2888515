#include "ideplugin/ide_service_lookups.h"

#include <filesystem>
#include <system_error>

namespace ideplugin {

namespace {

std::string ChangeFileExt(const std::string& file_name, const std::string& ext) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t dot = file_name.rfind('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_ext ? file_name.substr(0, dot) : file_name) + ext;
}

bool FileExistsOnDisk(const std::string& file_name) {
  std::error_code error;
  return std::filesystem::is_regular_file(file_name, error);
}

void ShowIfAny(IModuleFileEditor* editor) {
  if (editor) editor->Show();
}

// Shows the module's editor of exactly file_name; false when it has none.
bool ShowEditorOfFile(IModule& module, const std::string& file_name) {
  for (int i = 0; i < module.ModuleFileCount(); ++i) {
    IModuleFileEditor* editor = GetModuleFileEditor(module, i);
    if (editor && editor->FileName() == file_name) {
      editor->Show();
      return true;
    }
  }
  return false;
}

}  // namespace

std::string GetUpperFileExt(const std::string& file_name) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = file_name.substr(dot);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

bool IsFormFile(const std::string& file_name) {
  const std::string ext = GetUpperFileExt(file_name);
  return ext == ".DFM" || ext == ".XFM";
}

std::string GetSourceFileName(IBorlandIDEServices& ide, const std::string& file_name) {
  if (!IsFormFile(file_name)) return file_name;
  const std::string unit = ChangeFileExt(file_name, ".pas");
  return IsFileOpenInIde(ide, unit) || FileExistsOnDisk(unit) ? unit : file_name;
}

IModule* GetCurrentModule(IBorlandIDEServices& ide) {
  IModuleServices* modules = ide.ModuleServices();
  return modules ? modules->CurrentModule() : nullptr;
}

IModule* FindModule(IBorlandIDEServices& ide, const std::string& file_name) {
  IModuleServices* modules = ide.ModuleServices();
  return modules ? modules->FindModule(file_name) : nullptr;
}

IModuleFileEditor* GetModuleFileEditor(IModule& module, int index) { return module.ModuleFileEditor(index); }

ISourceEditor* FindSourceEditor(IModule* module, const std::string& file_name) {
  if (!module) return nullptr;
  for (int i = 0; i < module->ModuleFileCount(); ++i) {
    IModuleFileEditor* editor = GetModuleFileEditor(*module, i);
    ISourceEditor* source = editor ? editor->QuerySourceEditor() : nullptr;
    if (source && (file_name.empty() || source->FileName() == file_name)) return source;
  }
  return nullptr;
}

IFormEditor* GetFormEditor(IModule& module) {
  IFormEditor* form = nullptr;
  for (int i = 0; i < module.ModuleFileCount(); ++i) {
    IModuleFileEditor* editor = GetModuleFileEditor(module, i);
    if (IFormEditor* f = editor ? editor->QueryFormEditor() : nullptr) form = f;
  }
  return form;
}

IModuleEditView* GetModuleEditView(IModule& module) {
  ISourceEditor* source = FindSourceEditor(&module, "");
  if (!source) return nullptr;
  for (int i = 0; i < source->EditViewCount(); ++i) {
    IEditView* view = source->EditView(i);
    if (IModuleEditView* module_view = view ? view->QueryModuleEditView() : nullptr) return module_view;
  }
  return nullptr;
}

ISourceEditor* GetCurrentSourceEditor(IBorlandIDEServices& ide) {
  IModule* module = GetCurrentModule(ide);
  IEditorBufferService* buffers = ide.EditorBufferService();
  IModuleFileEditor* buffer = buffers ? buffers->CurrentBuffer() : nullptr;
  const std::string file_name = buffer ? buffer->FileName() : std::string();
  ISourceEditor* source = file_name.empty() ? nullptr : FindSourceEditor(module, file_name);
  return source ? source : FindSourceEditor(module, "");
}

IEditView* GetFirstEditView(IBorlandIDEServices& ide, ISourceEditor* editor) {
  if (!editor) editor = GetCurrentSourceEditor(ide);
  return editor && editor->EditViewCount() > 0 ? editor->EditView(0) : nullptr;
}

bool IsFileOpenInIde(IBorlandIDEServices& ide, const std::string& file_name) {
  IModule* module = FindModule(ide, file_name);
  if (!module) return false;
  for (int i = 0; i < module->ModuleFileCount(); ++i) {
    IModuleFileEditor* editor = GetModuleFileEditor(*module, i);
    if (editor && editor->FileName() == file_name) return true;
  }
  return false;
}

bool IsFormOnlyModule(IModule& module) {
  if (module.ModuleFileCount() != 1) return false;
  IModuleFileEditor* editor = GetModuleFileEditor(module, 0);
  return editor && IsFormFile(editor->FileName());
}

bool OpenFileByAction(IBorlandIDEServices& ide, const std::string& file_name) {
  IActionServices* actions = ide.ActionServices();
  return actions && actions->OpenFile(file_name);
}

bool OpenFileInIde(IBorlandIDEServices& ide, const std::string& file_name) {
  const std::string name = GetSourceFileName(ide, file_name);
  bool result = false;
  if (IModule* module = FindModule(ide, name)) {
    if (IsFormFile(file_name)) {
      if (!IsFormOnlyModule(*module)) {
        ShowIfAny(FindSourceEditor(module, name));
        if (IModuleEditView* view = GetModuleEditView(*module)) {
          ShowIfAny(GetFormEditor(*module));
          view->Activate();
          result = true;
        }
      }
    } else if (IsFormOnlyModule(*module)) {
      ShowIfAny(FindSourceEditor(module, ""));
      if (IModuleEditView* view = GetModuleEditView(*module)) {
        view->Activate();
        result = true;
      }
    } else {
      result = true;
    }
  }
  if (!IsFileOpenInIde(ide, name)) result = OpenFileByAction(ide, file_name);
  ide.ProcessMessages();
  if (!result) return false;
  IModule* module = FindModule(ide, name);
  return module && ShowEditorOfFile(*module, file_name);
}

}  // namespace ideplugin
