/*
 * Looks up a report kind's help topic in a table and joins topic and section into one context
 * number.
 */
#include "gui/shell/help_topics.h"

#include <array>

namespace gui {

namespace {

// By report kind 0..57; the multi-project kinds share their single-project topics.
constexpr std::array<int, 58> kTopics = {
    0,  0,  16, 74, 17, 18, 64, 19, 20, 65, 58, 73, 21, 78, 22, 72, 23, 24, 25, 79,
    49, 26, 27, 73, 28, 29, 30, 69, 80, 31, 32, 66, 75, 76, 33, 34, 77, 81, 82, 83,
    35, 36, 37, 38, 39, 40, 41, 42, 43, 59, 70, 56, 71, 85, 17, 18, 19, 34};

}  // namespace

int HelpTopicOfReport(int kind) {
  // The range test comes before the cast, which would turn a negative kind into a huge index.
  return kind >= 0 && kind < static_cast<int>(kTopics.size()) ? kTopics[static_cast<std::size_t>(kind)] : 0;
}

int ReportHelpContext(int kind, int section) {
  const int topic = HelpTopicOfReport(kind);
  // Section 3 of kind 2 gives 3 + 16 * 1000 = 16003.
  return section != 0 ? section + topic * 1000 : topic;
}

}  // namespace gui
