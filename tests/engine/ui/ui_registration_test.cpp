/*
 * Checks that values authored as JSON reach the slider, image and text through the registered
 * field bindings and still obey each widget's rules. The fixture registers the widgets, and its
 * Apply helper looks up the type, sorts the named fields, then prepares and writes each value in
 * turn. PlainValues takes part in both stages, as the context for parsing and as the resolver for
 * writing, and gathers the reported errors.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "support/engine_fixture.h"

namespace {

using engine::content::ComponentType;
using engine::content::FieldBinding;

// Reads plain values only: no objects, templates or assets to look up.
class PlainValues final : public engine::content::ParseContext, public engine::content::Resolver {
 public:
  // Only a reference to the registry is kept, so the registry must outlive this object. Apply
  // makes a fresh one for each call.
  explicit PlainValues(const engine::content::Registry& registry) : registry_(registry) {}
  const engine::content::Registry& GetRegistry() const override { return registry_; }
  // The JSON value and its location are dropped; the message alone is enough for Apply to check
  // that nothing was reported.
  void Report(const nlohmann::json&, std::string_view, std::string_view message) override {
    errors.emplace_back(message);
  }
  std::optional<int> FindObject(const nlohmann::json&, std::string_view) override { return std::nullopt; }
  std::optional<int> FindLayer(std::string_view) const override { return std::nullopt; }
  std::optional<engine::content::ComponentSlot> FindComponent(const nlohmann::json&, std::string_view,
                                                              std::string_view) override {
    return std::nullopt;
  }
  std::shared_ptr<const engine::Template> LoadTemplate(const nlohmann::json&, std::string_view) override {
    return nullptr;
  }
  std::shared_ptr<const void> LoadDataAsset(const nlohmann::json&, std::string_view, std::type_index) override {
    return nullptr;
  }
  engine::SceneObject* Object(int) const override { return nullptr; }
  engine::Component* ComponentAt(const engine::content::ComponentSlot&) const override { return nullptr; }

  std::vector<std::string> errors;

 private:
  const engine::content::Registry& registry_;
};

class UiRegistrationTest : public testing_support::EngineTest {
 protected:
  // The registry is a member and thus complete before this body runs, so each test starts with its
  // own filled registry.
  UiRegistrationTest() { engine::RegisterInterfaceWidgets(registry_); }

  // Writes the fields of `authored` into `component` as a content file would: in the order they were registered.
  void Apply(const std::string& typeName, engine::Component& component, const nlohmann::json& authored) {
    const ComponentType* type = registry_.FindComponent(typeName);
    ASSERT_NE(type, nullptr) << typeName;
    std::vector<std::pair<const FieldBinding*, const nlohmann::json*>> fields;
    // This JSON type iterates its keys alphabetically, so the order in the text is already lost
    // here. The stored pointers refer into the authored object, which must live until the last
    // field is written.
    for (const auto& [name, value] : authored.items()) {
      const FieldBinding* field = type->FindField(name);
      ASSERT_NE(field, nullptr) << typeName << "." << name;
      fields.emplace_back(field, &value);
    }
    // For the slider the alphabetical order is maxValue, minValue, value, wholeNumbers. Sorting by
    // the registered order makes the result independent of how the keys are spelled or placed.
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first->Order() < b.first->Order(); });
    PlainValues values(registry_);
    for (const auto& [field, value] : fields) {
      // Preparing turns the JSON into a value without touching the component; a null result means
      // there is nothing to write, and the assertion ends Apply before the write.
      const auto prepared = field->Prepare(*value, values);
      ASSERT_NE(prepared, nullptr) << field->Name();
      prepared->Apply(type->RecordOf(component), values);
    }
    EXPECT_TRUE(values.errors.empty());
  }

  engine::content::Registry registry_;
};

TEST_F(UiRegistrationTest, AuthoredWidgetValuesKeepTheirRules) {
  engine::SceneObject& object = Engine().CreateObject("widgets");
  auto& slider = *object.AddComponent<engine::Slider>();
  // The starting value comes first in the file, yet is written after the bounds given after it.
  Apply("Slider", slider, nlohmann::json::parse(R"({"value": 5, "minValue": 2, "maxValue": 8, "wholeNumbers": true})"));
  // The number 5 is whole and lies between 2 and 8, so neither the rounding nor the bounds may
  // move it.
  EXPECT_EQ(slider.Value(), 5.0f);
  EXPECT_EQ(slider.MinValue(), 2.0f);

  auto& image = *object.AddComponent<engine::Image>();
  Apply("Image", image, nlohmann::json::parse(R"({"fillAmount": 3, "color": [1, 0, 0, 0.5], "raycastTarget": false})"));
  // The authored 3 is limited to 1, the same rule that holds when code sets the fill amount.
  EXPECT_EQ(image.FillAmount(), 1.0f);
  EXPECT_EQ(image.color.a, 0.5f);

  auto& text = *object.AddComponent<engine::Text>();
  int textChanges = 0;
  // The subscription comes before Apply, so that a change raised by the authored text would be
  // counted.
  text.textChanged.Subscribe([&textChanges](const std::string&) { ++textChanges; });
  Apply("Text", text, nlohmann::json::parse(R"({"text": "AWESOME!", "alignment": "MiddleCenter", "fontSize": 40})"));
  EXPECT_EQ(text.GetText(), "AWESOME!");
  EXPECT_EQ(textChanges, 0) << "an authored text is where the label starts, not a change";
  EXPECT_EQ(text.alignment, engine::TextAlignment::MiddleCenter);
}

}  // namespace
