/*
 * Takes requests from the shared block on a timer and shows each as a marked line in the IDE. A
 * request whose file, editor, view or edit block cannot be had ends quietly.
 */
#include "ideplugin/source_locator_wizard.h"

#include <algorithm>

#include "ideplugin/ide_service_lookups.h"

namespace ideplugin {

TSourceLocatorWizard::TSourceLocatorWizard(IBorlandIDEServices& ide, TSharedSourceLocation* block)
    : ide_(ide), block_(block) {
  if (ITimerService* timers = ide_.TimerService())
    timer_ = timers->CreateTimer(kPollIntervalMs, [this] { TimerTick(); });
}

void TSourceLocatorWizard::TimerTick() {
  if (!block_) return;
  // The block is emptied before the file is opened, so a request that fails to open is not tried
  // again.
  if (std::optional<SourceRequest> request = TakeSourceRequest(*block_))
    OpenSourceAtLine(request->file_name, request->line);
}

void TSourceLocatorWizard::OpenSourceAtLine(const std::string& FileName, int Line) {
  if (!OpenFileInIde(ide_, FileName)) return;
  IModule* module = FindModule(ide_, FileName);
  ISourceEditor* editor = module ? FindSourceEditor(module, FileName) : nullptr;
  IEditView* view = editor ? GetFirstEditView(ide_, editor) : nullptr;
  if (!view) return;
  IEditBlock* block = view->Block();
  if (!block) return;

  editor->Show();
  block->SetVisible(false);
  // The line goes to the middle of the window, or as high as the file's
  // start allows.
  const int top = std::max(1, Line - view->ViewRows() / 2);
  view->SetTopPos({1, top});
  ide_.ProcessMessages();
  const EditPos start = view->ConvertPos({0, Line});
  view->SetCursorPos(start);
  block->BeginBlock();
  view->SetCursorPos({view->RightColumn(), start.line});
  block->EndBlock();
  block->SetVisible(true);
  // EndingColumn is read only after EndBlock has set the block's end.
  view->SetCursorPos({block->EndingColumn(), start.line});
  view->Paint();
}

}  // namespace ideplugin
