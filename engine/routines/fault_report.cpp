/*
 * Writes an escaped exception to the error log as one message; rethrowing it lets the catch
 * clauses add what() for a std::exception and a fixed text otherwise.
 */
#include "engine/routines/fault_report.h"

#include <string>

#include "engine/services/log.h"

namespace engine {

void ReportFault(std::string_view where, const std::exception_ptr& error) {
  std::string text = "unhandled failure in ";
  text += where;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text += ": ";
    text += e.what();
  } catch (...) {
    text += ": unknown exception";
  }
  Log::Error(text);
}

}  // namespace engine
