#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The social network's SDK as the game uses it: whether it is initialised, its initialisation, and its report of
// an app activation. It runs outside the game; its callbacks come on the main thread, while the engine advances it
// once a frame. Observers hear every activation that is recorded, so a trace sees them whatever the SDK.
class SocialSdk {
 public:
  using InitCompleted = std::function<void()>;
  // False when the SDK's own interface covers the game, true when the game is shown again.
  using GameVisibility = std::function<void(bool isGameShown)>;
  using ObserverId = std::uint64_t;

  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  // `completed` is called once when the initialisation has finished, successful or not; `visibility` whenever
  // the SDK's interface hides or re-shows the game from then on.
  virtual void Init(InitCompleted completed, GameVisibility visibility) = 0;
  // Once a frame, by the unscaled frame delta: the SDK keeps its own time, slow motion and pauses do not hold it.
  virtual void Advance(float realSeconds) = 0;

  // Records one activation of the app; an SDK that is not initialised records nothing.
  void ActivateApp();

  ObserverId AddActivationObserver(std::function<void()> observer);
  void RemoveActivationObserver(ObserverId id);

 protected:
  // True when the activation was recorded.
  virtual bool RecordActivation() = 0;

 private:
  std::vector<std::pair<ObserverId, std::function<void()>>> activationObservers_;
  ObserverId nextObserverId_ = 1;
};

}  // namespace engine
