#pragma once

#include <cstdint>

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

 protected:
  void StoreCurrentLayer(UILayers layer) {
    pCurrentActiveUILayer = layer;
    CurrentLayerStored.Raise(layer);
  }

  // No constructor sets it: the main layer until a scene load says otherwise.
  UILayers pCurrentActiveUILayer = UILayers::MainLayer;
};

}  // namespace game
