// How the options layer raises the errors it words itself.
#pragma once

#include <string>

#include "foundation/exceptions.h"

namespace options {

// An EOwnHandledError with the given message, ready to throw.
inline foundation::EOwnHandledError OwnError(const std::string& message) {
  return foundation::EOwnHandledError(message);
}

}  // namespace options
