#pragma once
// The two exception classes every layer raises on purpose.

#include <stdexcept>
#include <string>

namespace foundation {

// An error whose message Corvexa words itself: a missing file, a syntax error,
// a broken include, an invalid switch. Front ends show the message as it is
// and never log it as an unexpected fault.
class EOwnHandledError : public std::runtime_error {
 public:
  explicit EOwnHandledError(const std::string& message) : std::runtime_error(message) {}
};

// The user stopped the run (the cancel flag was seen).
class ECancelled : public std::runtime_error {
 public:
  ECancelled() : std::runtime_error("Cancelled by user") {}
  explicit ECancelled(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace foundation
