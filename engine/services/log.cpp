/*
 * Turns each Info or Error call into one LogEntry, prints it unless a capture is alive, then hands
 * it to the listeners. All of this shares one LogState with no locking. A LogCapture is a listener
 * plus one level of silence, so other listeners still get the entries it records.
 */
#include "engine/services/log.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
  Log::ListenerId nextId = 1;
  int silenceDepth = 0;
};

// Built on first use, so even a log call from another file's static initialiser finds it
// constructed.
LogState& State() {
  static LogState state;
  return state;
}

void WriteToStandardError(const LogEntry& entry) {
  std::cerr << (entry.level == LogLevel::Error ? "error: " : "info: ") << entry.message;
  if (!entry.context.empty()) std::cerr << " [" << entry.context << ']';
  std::cerr << '\n';
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
  Write(LogLevel::Info, message, context);
}

void Log::Error(std::string_view message, std::string_view context) {
  Write(LogLevel::Error, message, context);
}

// Ids count up from 1 and are not reused after removal, so a stale id cannot remove a later
// listener.
Log::ListenerId Log::AddListener(Listener listener) {
  LogState& state = State();
  const ListenerId id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(ListenerId id) {
  std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SilenceStandardError() { ++State().silenceDepth; }

void Log::RestoreStandardError() { --State().silenceDepth; }

// The entry owns copies of both texts, so a listener that stores it does not depend on the
// caller's views.
void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
  const LogEntry entry{level, std::string(message), std::string(context)};
  LogState& state = State();
  if (state.silenceDepth == 0) WriteToStandardError(entry);
  // A copy, so that a listener may add or remove listeners while being called.
  const auto listeners = state.listeners;
  for (const auto& [id, listener] : listeners) listener(entry);
}

// The listener points at this object, so the destructor has to unregister it before entries_ goes
// away.
LogCapture::LogCapture()
    : listenerId_(Log::AddListener([this](const LogEntry& entry) { entries_.push_back(entry); })) {
  Log::SilenceStandardError();
}

LogCapture::~LogCapture() {
  Log::RemoveListener(listenerId_);
  Log::RestoreStandardError();
}

std::vector<LogEntry> LogCapture::Entries(LogLevel level) const {
  std::vector<LogEntry> matching;
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(matching),
               [level](const LogEntry& entry) { return entry.level == level; });
  return matching;
}

}  // namespace engine
