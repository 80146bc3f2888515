// The help context of the current report: F1 in the main window opens the
// topic of the selected report kind, or of its section.
#pragma once

namespace gui {

// The topic of a report kind; 0 for a kind without one (1, and unknown kinds).
int HelpTopicOfReport(int kind);
// section + topic * 1000 for a section, else the topic.
int ReportHelpContext(int kind, int section);

inline constexpr int kHelpContentsContext = 1;

}  // namespace gui
