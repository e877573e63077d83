#pragma once

#include <string>

namespace engine {

// A part of an authored clip or controller that does not fit, named as content writes it:
// field "States[1].Transitions[0].To", message "no state 'Aimm' in this controller".
struct LinkProblem {
  std::string field;
  std::string message;

  bool operator==(const LinkProblem&) const = default;
};

}  // namespace engine
