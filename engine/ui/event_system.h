#pragma once

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Selectable;

// Routes touches to the interface. The current event system (the first one enabled) answers the input's
// pointer-over-UI test and, each frame after input sampling, turns touches into control events: a finger that
// goes down on a control presses it; a drag moves a pressed slider; lifting the finger over the control it
// pressed clicks a button, lifting it elsewhere or a cancelled touch does not.
class EventSystem : public Component {
 public:
  static EventSystem* Current();

  // Whether the finger's touch this frame lies on a raycast target. Without a finger id the default pointer is
  // finger 0 (the mouse on a desktop). A finger that is not touching is over nothing.
  bool IsPointerOverUI(std::optional<int> fingerId) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Press {
    int fingerId = 0;
    Ref<Selectable> control;
  };
  Selectable* PressedBy(int fingerId) const;
  // Takes the finger's press out of the list, so a control's listener may start new ones meanwhile.
  Ref<Selectable> TakePress(int fingerId);

  std::vector<Press> presses_;
  // The frame's touches, copied into storage kept from frame to frame.
  std::vector<Touch> touches_;
};

}  // namespace engine
