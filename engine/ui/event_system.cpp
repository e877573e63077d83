/*
 * Turns the engine's touches into pointer calls on controls. Only the current event system works
 * through them: a touch that begins on an interactable control is remembered in presses_ by
 * finger, and later moves and the release go to that control wherever the finger is. The shared
 * list of enabled systems also decides whether the input has a pointer-over-UI test installed.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

namespace {
// Enabled event systems in the order they were enabled; the first one is current.
std::vector<EventSystem*>& EnabledEventSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}
}  // namespace

EventSystem* EventSystem::Current() {
  const auto& systems = EnabledEventSystems();
  return systems.empty() ? nullptr : systems.front();
}

// Without an id, finger 0 is meant. A finger that is not among the current touches is over
// nothing, so the answer is false.
bool EventSystem::IsPointerOverUI(std::optional<int> fingerId) const {
  const int finger = fingerId.value_or(0);
  for (const Touch& touch : GetEngine().GetInput().Touches()) {
    if (touch.fingerId == finger) return TopmostGraphicAt(touch.position) != nullptr;
  }
  return false;
}

void EventSystem::OnEnable() {
  EnabledEventSystems().push_back(this);
  // The test captures nothing and looks up the current system on each call, so it stays valid when
  // another system becomes current.
  GetEngine().GetInput().SetPointerOverUITest([](std::optional<int> fingerId) {
    const EventSystem* current = Current();
    return current && current->IsPointerOverUI(fingerId);
  });
}

void EventSystem::OnDisable() {
  std::erase(EnabledEventSystems(), this);
  if (!Current()) GetEngine().GetInput().SetPointerOverUITest({});
  // Touches in progress end without a click.
  presses_.clear();
}

Selectable* EventSystem::PressedBy(int fingerId) const {
  for (const Press& press : presses_) {
    if (press.fingerId == fingerId) return press.control.Get();
  }
  return nullptr;
}

Ref<Selectable> EventSystem::TakePress(int fingerId) {
  const auto found =
      std::find_if(presses_.begin(), presses_.end(), [fingerId](const Press& p) { return p.fingerId == fingerId; });
  if (found == presses_.end()) return {};
  Ref<Selectable> control = found->control;
  presses_.erase(found);
  return control;
}

void EventSystem::Update() {
  if (Current() != this) return;
  // Walked as a copy, since the listeners of controls run arbitrary code; its storage is kept, so that a held
  // finger allocates nothing.
  const std::vector<Touch>& current = GetEngine().GetInput().Touches();
  touches_.assign(current.begin(), current.end());
  for (const Touch& touch : touches_) {
    if (!IsActiveAndEnabled()) return;  // a listener switched the event system off
    switch (touch.phase) {
      case TouchPhase::Began: {
        // Drops a press left over from an earlier touch with the same finger, so a finger has at
        // most one entry; the old control gets no pointer-up.
        TakePress(touch.fingerId);
        Selectable* control = SelectableAt(touch.position);
        if (!control || !control->IsInteractable()) break;
        // Recorded before the call, so that if OnPointerDown disables this system, OnDisable
        // clears this press as well.
        presses_.push_back(Press{touch.fingerId, control});
        control->OnPointerDown(touch.position);
        break;
      }
      case TouchPhase::Moved:
        if (Selectable* control = PressedBy(touch.fingerId); control && control->IsInteractable()) {
          control->OnDrag(touch.position);
        }
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        // The press is removed before OnPointerUp runs, so code called from there no longer finds
        // it.
        Selectable* control = TakePress(touch.fingerId).Get();
        if (!control) break;
        // Controls are compared, not graphics, so lifting on another graphic of the same control
        // still counts. A cancelled touch still gets its pointer-up, but with false, which makes a
        // Button skip its click.
        const bool overThis = touch.phase == TouchPhase::Ended && SelectableAt(touch.position) == control;
        control->OnPointerUp(touch.position, overThis);
        break;
      }
    }
  }
}

}  // namespace engine
