#pragma once

#include <string>

namespace engine {

// A sound as content names it: the file to play and how long it lasts. The length is authored, so a device that
// decodes nothing (the silent one) still knows when a clip has played through.
struct AudioClip {
  std::string File;     // the sound file's asset path
  float Length = 0.0f;  // seconds; greater than zero
};

}  // namespace engine
