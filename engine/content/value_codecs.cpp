/*
 * Reads JSON values into the stored forms that the codecs keep, and reports what does not fit
 * through the ParseContext. A false result means that the caller must not use `out`, which some
 * readers have partly filled by then. Layer lists and records carry on past a bad entry, so one
 * pass can report several problems, while number arrays stop at the first. References to objects
 * of the file are stored as an index or a slot, because the objects they stand for differ from
 * instance to instance and are looked up later through a Resolver.
 */
#include "engine/content/value_codecs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_keys.h"
#include "engine/content/registry.h"

namespace engine::content {
namespace {

bool ReadNumber(const nlohmann::json& value, ParseContext& context, float& out) {
  if (!value.is_number()) {
    context.Error(value, "expected a number, found " + Shown(value));
    return false;
  }
  const double number = value.get<double>();
  // The range is checked on the double, before the cast: 1e39 is finite there but beyond a float's
  // limit of about 3.4e38.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    context.Error(value, "number " + Shown(value) + " is out of range");
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

// An array of exactly `count` numbers.
bool ReadNumbers(const nlohmann::json& value, ParseContext& context, int count, float* out) {
  if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
    context.Error(value, "expected an array of " + std::to_string(count) + " numbers, found " + Shown(value));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    // Stops at the first bad element, with the earlier ones already written to `out`.
    if (!ReadNumber(value[static_cast<std::size_t>(i)], context, out[i])) return false;
  }
  return true;
}

template <glm::length_t N>
bool ReadVector(const nlohmann::json& value, ParseContext& context, glm::vec<N, float>& out) {
  // The numbers go through a local array, so `out` stays as it was unless all N were read.
  float numbers[N];
  if (!ReadNumbers(value, context, N, numbers)) return false;
  for (glm::length_t i = 0; i < N; ++i) out[i] = numbers[i];
  return true;
}

}  // namespace

bool ReadValue(const nlohmann::json& value, ParseContext& context, int& out) {
  // A number written with a fraction, such as 3.0, is parsed as floating point and so refused as
  // not whole.
  if (value.is_number_integer()) {
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
    // is compared in its own type: 3000000000 fails the first test and -3000000000 the second.
    // Reading a huge unsigned value as int64 before the test could turn it negative and let it
    // slip through.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) {
      out = static_cast<int>(value.get<std::int64_t>());
      return true;
    }
    context.Error(value, "whole number " + Shown(value) + " is out of range");
    return false;
  }
  context.Error(value, "expected a whole number, found " + Shown(value));
  return false;
}

bool ReadValue(const nlohmann::json& value, ParseContext& context, float& out) {
  return ReadNumber(value, context, out);
}

bool ReadValue(const nlohmann::json& value, ParseContext& context, bool& out) {
  if (!value.is_boolean()) {
    context.Error(value, "expected true or false, found " + Shown(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadValue(const nlohmann::json& value, ParseContext& context, std::string& out) {
  if (!value.is_string()) {
    context.Error(value, "expected a string, found " + Shown(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec2& out) {
  return ReadVector(value, context, out);
}
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec3& out) {
  return ReadVector(value, context, out);
}
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec4& out) {
  return ReadVector(value, context, out);
}

// Expects three numbers, not four. The conversion is made once, at reading, and each instance gets
// the finished quaternion.
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::quat& out) {
  glm::vec3 degrees;
  if (!ReadVector(value, context, degrees)) return false;
  out = QuatFromEuler(degrees);
  return true;
}

bool ReadValue(const nlohmann::json& value, ParseContext& context, LayerMask& out) {
  if (!value.is_array()) {
    context.Error(value, "expected a list of layer names, found " + Shown(value));
    return false;
  }
  LayerMask mask;
  bool ok = true;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const FieldPart part(context, ElementPart(i));
    std::string name;
    if (!ReadValue(value[i], context, name)) {
      ok = false;
    } else if (const std::optional<int> layer = context.FindLayer(name)) {
      // Layer n contributes bit n: layers 1 and 3 add 2 | 8 = 10, and a name listed twice changes
      // nothing.
      mask.value |= 1u << *layer;
    } else {
      context.Error(value[i], "unknown layer '" + name + "' (layers are named in build.json)");
      ok = false;
    }
  }
  // The mask is handed over only when each name was known, so a half-read list leaves `out` alone.
  if (ok) out = mask;
  return ok;
}

// Works on int64 so that one function serves enumerations of different types; Codec<E> casts the
// result back to E. Only names are accepted: a number, or a string that is no registered name,
// ends in the error that lists the choices.
bool ReadEnum(const nlohmann::json& value, ParseContext& context, std::type_index type, std::int64_t& out) {
  const EnumType* enumeration = context.GetRegistry().FindEnum(type);
  if (!enumeration) {
    context.Error(value, "the field's enumeration is not registered");
    return false;
  }
  if (value.is_string()) {
    if (const auto found = enumeration->Find(value.get_ref<const std::string&>())) {
      out = *found;
      return true;
    }
  }
  context.Error(value,
                "expected one of " + enumeration->NameList() + " (" + enumeration->Name() + "), found " + Shown(value));
  return false;
}

bool ExpectArray(const nlohmann::json& value, ParseContext& context) {
  if (value.is_array()) return true;
  context.Error(value, "expected an array, found " + Shown(value));
  return false;
}

// The header only forward-declares json, so its templates reach an array through this function and
// ArrayElement.
std::size_t ArraySize(const nlohmann::json& array) { return array.size(); }

// `index` must be below ArraySize, because operator[] on a const json is undefined past the end.
const nlohmann::json& ArrayElement(const nlohmann::json& array, std::size_t index) { return array[index]; }

// Null is a legal value, stored as -1, which the codecs resolve to an empty reference. A path
// becomes the index of the object within the file.
bool ReadObjectPath(const nlohmann::json& value, ParseContext& context, int& out) {
  if (value.is_null()) {
    out = -1;
    return true;
  }
  if (!value.is_string()) {
    context.Error(value, "expected the path of an object of this file, found " + Shown(value));
    return false;
  }
  const std::optional<int> index = context.FindObject(value, value.get_ref<const std::string&>());
  if (!index) return false;
  out = *index;
  return true;
}

// Whether the component fits the field is not decided here: Codec<Ref<C>> knows C and checks the
// slot's type afterwards.
bool ReadComponentSlot(const nlohmann::json& value, ParseContext& context, ComponentSlot& out) {
  if (value.is_null()) {
    out = {};
    return true;
  }
  if (!value.is_object()) {
    context.Error(value, "expected {\"object\": path, \"component\": type}, found " + Shown(value));
    return false;
  }
  if (!OnlyKeys(value, {"object", "component"}, context)) return false;
  // Both keys are looked up before either result is judged, so that an object lacking both can get
  // an error for each.
  const nlohmann::json* object = RequiredString(value, "object", context);
  const nlohmann::json* component = RequiredString(value, "component", context);
  if (!object || !component) return false;
  const std::optional<ComponentSlot> slot = context.FindComponent(*component, object->get_ref<const std::string&>(),
                                                                  component->get_ref<const std::string&>());
  if (!slot) return false;
  out = *slot;
  return true;
}

bool ReadTemplate(const nlohmann::json& value, ParseContext& context, std::shared_ptr<const Template>& out) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  if (!value.is_string()) {
    context.Error(value, "expected the asset path of a template, found " + Shown(value));
    return false;
  }
  out = context.LoadTemplate(value, value.get_ref<const std::string&>());
  // An authored null was accepted above, so a null pointer here means that loading failed.
  return out != nullptr;
}

// The record comes back as a void pointer, which the codec casts to the R whose type it passed in;
// `type` must therefore name the record's real type.
bool ReadDataAsset(const nlohmann::json& value, ParseContext& context, std::type_index type,
                   std::shared_ptr<const void>& out) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  if (!value.is_string()) {
    context.Error(value, "expected the asset path of a data asset, found " + Shown(value));
    return false;
  }
  out = context.LoadDataAsset(value, value.get_ref<const std::string&>(), type);
  return out != nullptr;
}

// When the registry has no name for `wanted`, the message leaves out the expected type.
void ReportWrongComponent(const nlohmann::json& value, ParseContext& context, const ComponentType& found,
                          std::type_index wanted) {
  const std::string_view wantedName = context.GetRegistry().NameOf(wanted);
  context.Error(value, "component '" + found.Name() + "' does not fit this field" +
                           (wantedName.empty() ? std::string() : " (expected '" + std::string(wantedName) + "')"));
}

bool ReadRecord(const nlohmann::json& value, ParseContext& context, std::type_index type, PreparedRecord& out) {
  const RecordType* record = context.GetRegistry().FindRecord(type);
  if (!record) {
    context.Error(value, "the field's record type is not registered");
    return false;
  }
  if (!value.is_object()) {
    context.Error(value, "expected an object of '" + record->Name() + "' fields, found " + Shown(value));
    return false;
  }
  bool ok = true;
  for (const auto& [name, item] : value.items()) {
    const FieldPart part(context, "." + name);
    const FieldBinding* field = record->FindField(name);
    if (!field) {
      context.Error(item, "'" + record->Name() + "' has no field '" + name + "'");
      ok = false;
      continue;
    }
    std::shared_ptr<const PreparedValue> prepared = field->Prepare(item, context);
    if (!prepared) {
      ok = false;
      continue;
    }
    // Keeps a pointer to the registered binding, so the record type must outlive what is stored
    // here.
    out.fields.emplace_back(field, std::move(prepared));
  }
  // The loop above follows the key order of the JSON object, but the fields are to be applied in
  // registration order: if "b" was registered before "a", the entries read as a, b are sorted back
  // to b, a.
  std::stable_sort(out.fields.begin(), out.fields.end(),
                   [](const auto& a, const auto& b) { return a.first->Order() < b.first->Order(); });
  return ok;
}

// `record` must point to an object of the type the fields were prepared for, as the void pointer
// allows no check. Members without a prepared value are not touched, which is how they keep their
// defaults.
void ApplyRecord(const PreparedRecord& prepared, void* record, const Resolver& resolver) {
  for (const auto& [field, value] : prepared.fields) value->Apply(record, resolver);
}

std::string ElementPart(std::size_t index) { return "[" + std::to_string(index) + "]"; }

}  // namespace engine::content
