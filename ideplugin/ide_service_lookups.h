#pragma once
// The few IDE lookups that opening a source file needs: finding a module
// and its editors by file name, telling form files from units, and bringing
// a file up in the IDE's editor. File names compare exactly (letter case
// counts, as file names do on Linux). Results are the IDE's objects, valid
// for the current timer event; nullptr stands for "none".

#include <string>

#include "ideplugin/ide_services.h"

namespace ideplugin {

// The extension with its dot, upper-cased ("" when none).
std::string GetUpperFileExt(const std::string& file_name);
// A Delphi (.dfm) or CLX (.xfm) form file.
bool IsFormFile(const std::string& file_name);
// For a form file, its unit (the same path ending in ".pas") when that unit
// is open in the IDE or exists on disk; otherwise the name unchanged.
std::string GetSourceFileName(IBorlandIDEServices& ide, const std::string& file_name);

IModule* GetCurrentModule(IBorlandIDEServices& ide);
IModule* FindModule(IBorlandIDEServices& ide, const std::string& file_name);
IModuleFileEditor* GetModuleFileEditor(IModule& module, int index);
// The module's first source editor (file_name empty) or its first source
// editor of that file.
ISourceEditor* FindSourceEditor(IModule* module, const std::string& file_name);
// The last form editor among the module's editors.
IFormEditor* GetFormEditor(IModule& module);
// The first view of the module's first source editor that is a module edit view.
IModuleEditView* GetModuleEditView(IModule& module);
// The current module's source editor of the buffer in front, else its first one.
ISourceEditor* GetCurrentSourceEditor(IBorlandIDEServices& ide);
// View 0 of the editor (of GetCurrentSourceEditor when editor is nullptr).
IEditView* GetFirstEditView(IBorlandIDEServices& ide, ISourceEditor* editor);

bool IsFileOpenInIde(IBorlandIDEServices& ide, const std::string& file_name);
// A module of exactly one file, which is a form file.
bool IsFormOnlyModule(IModule& module);
bool OpenFileByAction(IBorlandIDEServices& ide, const std::string& file_name);
// Opens the file (a form file through its unit's module) and shows its
// editor; true when an editor of exactly that file ends up shown.
bool OpenFileInIde(IBorlandIDEServices& ide, const std::string& file_name);

}  // namespace ideplugin
