// The help pages of the dialogs, one per help context a dialog (or one of
// its pages) opens: what each field does. F1 and the Help buttons of the
// dialogs open them.
#pragma once

#include <vector>

namespace gui {

struct TDialogHelpPage {
  int context;
  const char* file;   // within the help folder
  const char* title;
  const char* body;   // HTML
};

// Every dialog page, in the order the contents page lists them.
const std::vector<TDialogHelpPage>& DialogHelpPages();
// The page of a help context; nullptr when no dialog opens it.
const TDialogHelpPage* DialogHelpPageOf(int context);

}  // namespace gui
