/*
 * RegisterProbe describes these types to a content registry under string names, through which
 * content can fill a Probe's fields, attach listeners to its events and name its operations. The
 * operations leave their traces in public members, and Awake notes which references were already
 * set, so a test can read back what took place and when. The registration has to come before any
 * content that uses the names.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/registry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_event.h"

// A component with one authored field of every kind, events and operations, for content tests and fuzzing.
namespace testing_support {

enum class ProbeMode { Idle, Patrol, Attack };

struct ProbeRecord {
  int Count = 0;
  ProbeMode Mode = ProbeMode::Idle;
  std::vector<const engine::Template*> Templates;
};

// A second data asset type, one that Probe::Record cannot point to.
struct OtherRecord {
  int Value = 0;
};

// Written inline, within a component's field.
struct ProbeLink {
  std::string Label;
  engine::Ref<engine::SceneObject> Target;
};

// An event shaped like the game's: no Argument type, only AddAuthoredListener.
template <class... Args>
class ProbeEvent {
 public:
  void AddAuthoredListener(const engine::Ref<engine::Object>& target, std::function<void(Args...)> callback) {
    listeners_.push_back({target, std::move(callback)});
  }
  // The arguments go to each callback as lvalues, so one listener cannot move them away from the
  // next. A callback must not add a listener to the same event, since push_back may reallocate the
  // vector being walked.
  void Raise(Args... args) const {
    for (const auto& [target, callback] : listeners_) {
      // An unset target means a listener without an owner, which is called on every raise. A
      // target that was set but is gone is skipped, though its entry stays and Count() still
      // includes it.
      if (target.IsUnset() || target.Exists()) callback(args...);
    }
  }
  std::size_t Count() const { return listeners_.size(); }

 private:
  std::vector<std::pair<engine::Ref<engine::Object>, std::function<void(Args...)>>> listeners_;
};

class Marker : public engine::Component {};

class Probe : public engine::Component {
 public:
  int Count = 0;
  float Speed = 0.0f;
  bool Flag = false;
  std::string Label;
  ProbeMode Mode = ProbeMode::Idle;
  glm::vec2 Size{0.0f};
  glm::vec3 Offset{0.0f};
  glm::vec4 Tint{1.0f};
  // glm takes w first here, so this is the identity rotation.
  glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<int> Numbers;
  std::vector<ProbeMode> Modes;
  engine::Ref<engine::SceneObject> Buddy;
  engine::Ref<Probe> Peer;
  engine::Ref<engine::Component> AnyPeer;
  engine::Transform* Anchor = nullptr;
  // Spawn and Record are plain pointers and keep nothing alive, while SharedSpawn shares ownership
  // of its template.
  const engine::Template* Spawn = nullptr;
  std::shared_ptr<const engine::Template> SharedSpawn;
  const ProbeRecord* Record = nullptr;
  std::vector<ProbeLink> Links;
  engine::LayerMask Sees;

  engine::UIEvent<float> Changed;
  ProbeEvent<> Pinged;
  ProbeEvent<const int&> Counted;

  // Operations for listeners.
  void Ping() { ++pings; }
  void Add(int amount) { total += amount; }
  void Scale(float factor) { lastScale = factor; }
  void Say(const std::string& words) { said.push_back(words); }
  void SetLevel(int value) {
    // Throws before the assignment, so a rejected value leaves the previous level in place; 0 is
    // accepted.
    if (value < 0) throw std::invalid_argument("level must not be negative");
    level = value;
  }
  int Level() const { return level; }

  int pings = 0;
  int total = 0;
  float lastScale = 0.0f;
  std::vector<std::string> said;
  // What the references read when the creation step ran: they are set by then.
  bool buddyAtAwake = false;
  bool peerAtAwake = false;
  bool awoken = false;

 protected:
  void Awake() override {
    awoken = true;
    // Sampled once and not refreshed, so a reference set later, or a target destroyed later, does
    // not change the answer.
    buddyAtAwake = Buddy.Exists();
    peerAtAwake = Peer.Exists();
  }

 private:
  int level = 0;
};

inline void RegisterProbe(engine::content::Registry& registry) {
  registry.Enum<ProbeMode>("ProbeMode",
                           {{"Idle", ProbeMode::Idle}, {"Patrol", ProbeMode::Patrol}, {"Attack", ProbeMode::Attack}});
  registry.DataAsset<ProbeRecord>("ProbeRecord")
      .Field("Count", &ProbeRecord::Count)
      .Field("Mode", &ProbeRecord::Mode)
      .Field("Templates", &ProbeRecord::Templates);
  registry.DataAsset<OtherRecord>("OtherRecord").Field("Value", &OtherRecord::Value);
  // Links holds its ProbeLinks by value, hence a record; ProbeRecord is reached through a pointer
  // and is registered as a data asset instead.
  registry.Record<ProbeLink>("ProbeLink").Field("Label", &ProbeLink::Label).Field("Target", &ProbeLink::Target);
  registry.Component<Marker>("Marker");
  // Level is registered through its setter because the member is private and negatives must be
  // refused. The result members, such as pings and total, are left unregistered.
  registry.Component<Probe>("Probe")
      .Field("Count", &Probe::Count)
      .Field("Speed", &Probe::Speed)
      .Field("Flag", &Probe::Flag)
      .Field("Label", &Probe::Label)
      .Field("Mode", &Probe::Mode)
      .Field("Size", &Probe::Size)
      .Field("Offset", &Probe::Offset)
      .Field("Tint", &Probe::Tint)
      .Field("Turn", &Probe::Turn)
      .Field("Numbers", &Probe::Numbers)
      .Field("Modes", &Probe::Modes)
      .Field("Buddy", &Probe::Buddy)
      .Field("Peer", &Probe::Peer)
      .Field("AnyPeer", &Probe::AnyPeer)
      .Field("Anchor", &Probe::Anchor)
      .Field("Spawn", &Probe::Spawn)
      .Field("SharedSpawn", &Probe::SharedSpawn)
      .Field("Record", &Probe::Record)
      .Field("Links", &Probe::Links)
      .Field("Sees", &Probe::Sees)
      .Property("Level", &Probe::SetLevel)
      .Event("Changed", &Probe::Changed)
      .Event("Pinged", &Probe::Pinged)
      .Event("Counted", &Probe::Counted)
      .Operation("Ping", &Probe::Ping)
      .Operation("Add", &Probe::Add)
      .Operation("Scale", &Probe::Scale)
      .Operation("Say", &Probe::Say);
}

}  // namespace testing_support
