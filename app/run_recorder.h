#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Input;
struct FingerEvent;
}  // namespace engine

namespace app {

// Writes a run played by hand as a script that `--headless --script FILE` replays frame for frame: the seed, then
// for every frame the finger events the window fed to the input before it, the screen size when it changed and
// the frame's real delta. Each frame is flushed as it ends, so a closed window or a signal loses nothing of the
// frames that ran.
class RunRecorder {
 public:
  // Listens to the input's raw finger events until destroyed. Throws std::runtime_error naming the file when it
  // cannot be written.
  RunRecorder(const std::filesystem::path& path, std::uint64_t seed, engine::Input& input);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // After a frame that the engine stepped by `realDelta`: writes it with what was fed before it.
  void EndFrame(float realDelta);

 private:
  void Hear(const engine::FingerEvent& event);

  std::filesystem::path path_;
  engine::Input& input_;
  std::ofstream out_;
  // The lines of the frame under way; kept between frames so steady play reuses its memory.
  std::string frame_;
  glm::ivec2 screen_{0};
  std::uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace app
