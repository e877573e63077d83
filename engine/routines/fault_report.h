#pragma once

#include <exception>
#include <string_view>

namespace engine {

// Writes a failure that escaped a routine, an asynchronous method or a listener to the error log.
void ReportFault(std::string_view where, const std::exception_ptr& error);

}  // namespace engine
