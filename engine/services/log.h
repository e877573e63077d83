#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  // Name of the object the line concerns; empty when none.
  std::string context;

  bool operator==(const LogEntry&) const = default;
};

// The process-wide log. Every entry goes to standard error ("info: ..." /
// "error: ...") and to every listener. Main thread only.
class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;
  using ListenerId = std::size_t;

  static void Info(std::string_view message, std::string_view context = {});
  static void Error(std::string_view message, std::string_view context = {});

  // Listeners receive entries in the order they were added.
  static ListenerId AddListener(Listener listener);
  static void RemoveListener(ListenerId id);

 private:
  friend class LogCapture;

  // Nested captures stack: standard error stays quiet until the last one ends.
  static void SilenceStandardError();
  static void RestoreStandardError();
  static void Write(LogLevel level, std::string_view message, std::string_view context);
};

// Records every entry logged while it lives and keeps standard error quiet.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<LogEntry> Entries(LogLevel level) const;

 private:
  std::vector<LogEntry> entries_;
  Log::ListenerId listenerId_;
};

}  // namespace engine
