#pragma once
// Report sections that look for a language feature an older compiler target
// does not have (generics, inline variables, interfaces ...): a run for such
// a target does not examine them. One table serves the reports, which write
// "(not examined for ...)" and collect nothing, and the limits check, which
// refuses a limit on such a section before the parse.

namespace options {

// The first compiler target that examines section `section` of report kind
// `kind`; kBorlandPascal7 (every target) for a section the table leaves out.
int SectionFirstTarget(int kind, int section);

inline bool SectionExaminedForTarget(int kind, int section, int target) {
  return target >= SectionFirstTarget(kind, section);
}

}  // namespace options
