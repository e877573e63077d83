/*
 * Writes a live run as a recorded script that ParseInputScript can read. Finger events arrive
 * through the input's observer and gather as text in `frame_`; EndFrame adds the screen size if it
 * changed and the frame line, then writes and flushes the whole block. The events thus stand
 * before the frame they were fed to, the order the replay depends on.
 */
#include "app/run_recorder.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/services/log.h"
#include "engine/services/quoted_input.h"

namespace app {
namespace {

// The shortest text that reads back as the same number, so the replay steps exactly the recorded values.
template <class T>
void Append(std::string& line, T value) {
  // std::to_chars writes no terminator, so the length comes from `written.ptr`.
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  line.append(text.data(), written.ptr);
}

// The trailing blank after down and move separates the coordinates that Hear appends; up and
// cancel end the line.
const char* StageWord(engine::TouchPhase stage) {
  switch (stage) {
    case engine::TouchPhase::Began:
      return " down ";
    case engine::TouchPhase::Moved:
      return " move ";
    case engine::TouchPhase::Ended:
      return " up";
    default:
      return " cancel";
  }
}

}  // namespace

RunRecorder::RunRecorder(const std::filesystem::path& path, std::uint64_t seed, engine::Input& input)
    : path_(path), input_(input), out_(path, std::ios::binary | std::ios::trunc) {
  out_ << "# a run recorded by railshot --record; replay it with railshot --headless --script FILE\n"
       << "seed " << seed << "\n";
  // Flushed at once so that a file that cannot be opened or written shows here.
  out_.flush();
  if (!out_) throw std::runtime_error("cannot write the recording " + engine::QuotedInput(path.string()));
  frame_.reserve(256);
  // Set last: the destructor does not run when the constructor throws, so an observer set earlier
  // would keep a dangling `this`.
  input_.SetFingerEventObserver([this](const engine::FingerEvent& event) { Hear(event); });
}

RunRecorder::~RunRecorder() { input_.SetFingerEventObserver({}); }

void RunRecorder::Hear(const engine::FingerEvent& event) {
  frame_ += "pointer ";
  Append(frame_, event.fingerId);
  frame_ += StageWord(event.stage);
  if (event.stage == engine::TouchPhase::Began || event.stage == engine::TouchPhase::Moved) {
    Append(frame_, event.position.x);
    frame_ += ' ';
    Append(frame_, event.position.y);
  }
  frame_ += '\n';
}

void RunRecorder::EndFrame(float realDelta) {
  const glm::ivec2 screen(engine::Screen::Width(), engine::Screen::Height());
  // `screen_` starts at 0 by 0, so the first frame records the real size.
  if (screen != screen_) {
    // Written after the frame's events, still before its frame line: the size the frame ran at.
    frame_ += "screen ";
    Append(frame_, screen.x);
    frame_ += ' ';
    Append(frame_, screen.y);
    frame_ += '\n';
    screen_ = screen;
  }
  frame_ += "frame ";
  Append(frame_, realDelta);
  frame_ += '\n';
  out_.write(frame_.data(), static_cast<std::streamsize>(frame_.size()));
  out_.flush();
  frame_.clear();
  ++frames_;
  if (!out_ && !failed_) {
    failed_ = true;
    // `frames_` already counts this frame: a failure on the third reports "after frame 2".
    engine::Log::Error("the recording " + engine::QuotedInput(path_.string()) + " could not be written after frame " +
                       std::to_string(frames_ - 1) + ": it ends there");
  }
}

}  // namespace app
