// Interned ids of the names the parser, the model and the reports compare
// element name ids with. They are interned afresh by every code handler
// (the interning tables are reset per run), so an id is valid for one run.
#pragma once

#include <array>
#include <string_view>

namespace analysis {

// The case-insensitive names, in the order they are interned.
inline constexpr std::array<std::string_view, 94> kKnownNames = {
    "action", "afterconstruction", "align", "beforedestruction", "bordericons", "borderstyle", "bsdialog",
    "bsnone", "bssingle", "bssizeable", "bssizetoolwin", "bstoolwindow", "caption", "create",
    "datamoduleclose", "datamoduledestroy", "destroy", "dummy", "e", "exception", "execute", "exit", "false",
    "focuscontrol", "font.name", "formclose", "formdestroy", "formstyle", "free", "freeandnil", "fsmdichild",
    "fsmdiform", "fsnormal", "fsstayontop", "height", "helpcontext", "helper", "hint", "index", "item", "left",
    "modalresult", "name", "onclick", "=", ">", ">=", "<", "<=", "<>", "parentshowhint", "podefault",
    "podefaultposonly", "podefaultsizeonly", "podesigned", "podesktopcenter", "pointer", "pomainformcenter",
    "poownerformcenter", "poscreencenter", "position", "register", "release", "result", "self", "sender",
    "shortcut", "showaccelchar", "showhint", "t", "taborder", "tabstop", "tbevel", "tbutton", "tbuttoncontrol",
    "tcomponent", "tcontrol", "tcustomcheckbox", "tcustomstatictext", "tdatamodule", "tform", "tlabel", "tlist",
    "tmenuitem", "top", "true", "tradiobutton", "tspeedbutton", "tstatictext", "tstringlist", "tthread",
    "twebmodule", "width", "x"};

// The case-sensitive texts the expression analysis compares constants with.
inline constexpr std::array<std::string_view, 9> kKnownTextsCS = {"False", "True", "=",  ">", ">=",
                                                                  "<",     "<=",   "<>", "x"};

// Interns every known name and text; ids are kept until the next call.
void InternKnownNames();

// The id of a known name (case-insensitive table), -1 before InternKnownNames
// or for a name that is not in kKnownNames.
int KnownNameId(std::string_view name);
// The id of a known text in the case-sensitive table, -1 likewise.
int KnownTextIdCS(std::string_view text);

}  // namespace analysis
