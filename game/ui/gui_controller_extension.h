#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"

namespace game {

class GuiController;

// State of the GUI controller: which interface layer is current.
class GuiControllerExtension : public SingletonBehaviour<GuiController> {
 public:
  enum class UILayers : std::int32_t { MainLayer = 0, SettingsLayer = 1, GameplayLayer = 2, None = 3 };

  class SoundSettingsHaveChangedEvent : public GameEvent<int> {};
  class VibrationSettingsHaveChangedEvent : public GameEvent<int> {};
  class AutosightSettingsHaveChangedEvent : public GameEvent<int> {};

  // Raised with the layer each time the current layer is stored, also when it is unchanged. Deliberately unheard
  // by the game: it is there for observers such as the trace.
  GameEvent<UILayers> CurrentLayerStored;
  // Raised with an interface object of the controller each time it is shown or hidden, after the change.
  // Deliberately unheard by the game: it is there for observers such as the trace.
  GameEvent<engine::Ref<engine::SceneObject>> VisibilityHasChanged;
  // Raised with the argument of every ShowFinishPanel once it has done its work. Deliberately unheard by the game.
  GameEvent<bool> FinishPanelRequested;

  // Shows or hides one of the controller's interface objects; VisibilityHasChanged only when that changes it.
  // Everything that shows or hides the controller's objects goes through here, so that it can be heard.
  void SetShown(engine::SceneObject& object, bool value) {
    if (object.ActiveSelf() == value) return;
    object.SetActive(value);
    VisibilityHasChanged.Raise(engine::Ref<engine::SceneObject>(&object));
  }

 protected:
  void StoreCurrentLayer(UILayers layer) {
    pCurrentActiveUILayer = layer;
    CurrentLayerStored.Raise(layer);
  }

  // No constructor sets it: the main layer until a scene load says otherwise.
  UILayers pCurrentActiveUILayer = UILayers::MainLayer;
};

}  // namespace game
