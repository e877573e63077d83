#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

// The enabled animators on active objects, owned by the engine and advanced once per frame in phase (f), so that
// no frame looks for them in the scenes. Animators join and leave as they are enabled and disabled.
class Animators {
 public:
  Animators() = default;
  Animators(const Animators&) = delete;
  Animators& operator=(const Animators&) = delete;

  void Advance(float delta);
  std::size_t Count() const { return playing_.size(); }

 private:
  friend class Animator;

  void Add(Animator& animator);
  void Remove(Animator& animator);

  std::vector<Animator*> playing_;  // each knows its slot
};

}  // namespace engine
