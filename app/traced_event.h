#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/registry.h"
#include "engine/scene/component.h"
#include "engine/scene/event_observation.h"
#include "engine/scene/scene_object.h"

// What the trace writes for a game event: one entry per traced event, in a table (see game_traced_events.cpp).
//
//   Traced<>("BattleSettings", "RoundHasStarted"),
//   Traced<int>("BattleSettings", "NumberEnemiesHasChanged", {{"value", kRaisedValue}}),
//   Traced<UILayers>("GuiController", "CurrentLayerStored", {{"layer", kRaisedEnumerator}}).As("Layer"),
//   Traced<Ref<SceneObject>>("Walker", "PointReached", {{"object", kSourceObjectName},
//                                                       {"point", [](const auto& r) { return r.value->Name(); }}}),
//
// names the registered component and event, the type the event carries, and the fields of its line, each read from
// the raise (its value, the component that raised it) at the moment of the raise, before any listener runs. The
// line is named after the event unless As() names it otherwise.
namespace app {

using Json = nlohmann::ordered_json;

// A raise as the fields of its line read it.
template <class T>
struct TracedRaise {
  const T& value;
  const engine::Component& source;
  const engine::content::Registry& registry;
};

template <>
struct TracedRaise<void> {
  const engine::Component& source;
  const engine::content::Registry& registry;
};

template <class T>
struct TraceField {
  const char* key;
  std::function<Json(const TracedRaise<T>&)> read;
};

struct TracedEvent {
  std::string_view component;
  std::string_view event;
  std::string_view line;
  const std::type_info* argument;  // what the event must carry; typeid(void) for nothing
  std::function<Json(const engine::ObservedRaise&, const engine::content::Registry&)> fields;

  TracedEvent As(std::string_view lineName) && {
    line = lineName;
    return std::move(*this);
  }
};

template <class T = void>
TracedEvent Traced(std::string_view component, std::string_view event, std::vector<TraceField<T>> fields = {}) {
  auto write = [fields = std::move(fields)](const engine::ObservedRaise& raise,
                                            const engine::content::Registry& registry) {
    Json line = Json::object();
    if constexpr (std::is_void_v<T>) {
      const TracedRaise<void> read{raise.source, registry};
      for (const TraceField<T>& field : fields) line[field.key] = field.read(read);
    } else {
      const TracedRaise<T> read{raise.ValueAs<T>(), raise.source, registry};
      for (const TraceField<T>& field : fields) line[field.key] = field.read(read);
    }
    return line;
  };
  return TracedEvent{component, event, event, &typeid(T), std::move(write)};
}

// The registered name of an enumerator; its number when it has none.
template <class E>
  requires std::is_enum_v<E>
Json EnumeratorName(const engine::content::Registry& registry, E value) {
  const auto number = static_cast<std::int64_t>(value);
  const engine::content::EnumType* type = registry.FindEnum(typeid(E));
  const std::string_view name = type ? type->NameOf(number) : std::string_view();
  return name.empty() ? Json(number) : Json(name);
}

// Readers of fields.
// The raised value as it is: a number, a flag, a text.
inline const auto kRaisedValue = [](const auto& raise) { return Json(raise.value); };
// A raised enumerator as its number.
inline const auto kRaisedNumber = [](const auto& raise) { return Json(static_cast<std::int64_t>(raise.value)); };
// A raised enumerator by its registered name.
inline const auto kRaisedEnumerator = [](const auto& raise) { return EnumeratorName(raise.registry, raise.value); };
// The name of the scene object whose component raised the event.
inline const auto kSourceObjectName = [](const auto& raise) { return Json(raise.source.Owner().Name()); };

}  // namespace app
