// check_trace EXPECTATIONS TRACE: prints every failed expectation and exits 1, or exits 0 when all hold.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "scenarios/trace_expectations.h"

namespace {

// Reads the bytes as they are, without newline translation. When the file cannot be opened it
// returns false and leaves the text untouched.
bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_trace EXPECTATIONS TRACE\n";
    return 2;
  }
  std::string expectations;
  std::string traceText;
  // The pairs carry pointers, so the contents land in the two strings above.
  for (const auto& [path, text] : {std::pair{argv[1], &expectations}, std::pair{argv[2], &traceText}}) {
    if (!ReadFile(path, *text)) {
      std::cerr << "check_trace: cannot read " << path << "\n";
      return 2;
    }
  }
  std::vector<std::string> problems;
  // Unreadable trace lines join the same list, so they fail the run even when the expectations
  // hold.
  const auto trace = scenarios::ParseTrace(traceText, problems);
  for (const std::string& failure : scenarios::CheckTrace(expectations, trace)) problems.push_back(failure);
  for (const std::string& problem : problems) std::cerr << argv[1] << ": " << problem << "\n";
  return problems.empty() ? 0 : 1;
}
