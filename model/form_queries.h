// Queries over the form objects of a run (geometry overlaps, values that an
// inherited form takes from its ancestor form, missing properties).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/code_elements.h"
#include "model/identifier_lists.h"

namespace model {

// Strict overlap of the two rectangles on both axes (identical rectangles
// and shared edges do not count).
bool ControlsOverlap(const TDfmObject& a, const TDfmObject& b);
// Appends (object, other) pairs for the later siblings in objects that
// overlap object; true when it appended anything.
bool FindOverlappingSiblings(const TDfmObject& object, const std::vector<TDfmObject*>& objects,
                             std::vector<TDfmObject*>& firsts, std::vector<TDfmObject*>& seconds);

// The class or one of its ancestors is a standard visual control class.
bool IsVisualControlClass(const TPascalType* class_element);

// A form's own value, else the value of its ancestor forms (for a form
// declared "inherited"), else the default.
int GetRealBorderIcons(const TDfmObject& form, const std::vector<TDfmObject*>& forms);
int GetRealFormStyle(const TDfmObject& form, const std::vector<TDfmObject*>& forms);
int GetRealFormPosition(const TDfmObject& form, const std::vector<TDfmObject*>& forms, int compiler_target);
// The font's name ("MS Sans Serif" by default). Reads the string table
// only: report threads ask it side by side.
std::string GetRealFontName(const TDfmObject& form, const std::vector<TDfmObject*>& forms);

// The object lacks the property (see the rules on related and ancestor
// forms and on TButton/TBitBtn OnClick).
bool MissingProperty(const TDfmObject& object, std::string_view property_name,
                     const std::vector<TDfmObject*>& objects);
// The same rules with the search of the object, its ancestor forms' and
// its same-named objects for a property given by the caller, who may index
// them: has_anywhere(o, name) answers as the search over objects would.
bool MissingProperty(const TDfmObject& object, std::string_view property_name,
                     const std::function<bool(const TDfmObject&, std::string_view)>& has_anywhere);

// The module has a top-level form object declared "inherited"; class_element
// gets its class.
bool UnitIsInheritedForm(int module_index, const std::vector<TDfmObject*>& objects, TPascalType*& class_element);

}  // namespace model
