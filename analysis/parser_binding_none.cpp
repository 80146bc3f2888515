// Built when the tree has no code parser: a run then needs a parser factory
// installed by its caller.
#include "analysis/code_handler.h"
#include "foundation/exceptions.h"

namespace analysis {

TParserFactoryMaker DefaultParserFactoryMaker() {
  return [](TCodeHandler&) -> std::unique_ptr<source::IParserFactory> {
    throw foundation::EOwnHandledError("No code parser in this build");
  };
}

}  // namespace analysis
