/*
 * Lets scripts check and print the state of scene objects. Paths go through Resolve, which prefers
 * an active object but falls back to an inactive one, so a hidden object is reported as hidden and
 * not as absent. The named expectations look at one aspect each, while ReadField takes any other
 * PATH.Component.field expression and hands its value to the runner for comparison. ReadField and
 * DescribeObject both take their fields from ComponentFields, so what `dump object` shows for a
 * component is also what an expectation can name.
 */
#include "game/commands/ObjectCommands.h"

#include <cmath>
#include <ostream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/commands/ComponentFields.h"
#include "game/commands/SceneCommands.h"

namespace kestrel {

namespace {

using Args = ScriptRunner::Args;

// The object a path names: the first active one, else the first at all; null when none.
GameObject* Resolve(const std::string& path) {
    const std::vector<GameObject*> found = FindAllByPath(path);
    for (GameObject* go : found) {
        if (go->activeInHierarchy()) return go;
    }
    return found.empty() ? nullptr : found.front();
}

// A missing object is Failed, not Bad: the line is well formed, but the scene does not match it.
ScriptResult NoObject(const char* what, const std::string& path) {
    return ScriptResult::Failed(fmt::format("{}: there is no object '{}'", what, path));
}

// A label on the object itself wins over those below it, so a path to a button finds its caption
// while a path to a label stays exact.
const Label* ShownLabel(const GameObject& object) {
    if (const Label* own = object.GetComponent<Label>()) return own;
    return object.GetComponentInChildren<Label>(false);
}

ScriptResult ExpectText(const Args& a) {
    constexpr const char* kUsage = "usage: expect text PATH ==|!=|contains \"VALUE\"";
    if (a.size() != 3) return ScriptResult::Bad(kUsage);
    const std::string& op = a[1];
    // Checked before the object is looked up, so a wrong operator is reported as a bad line
    // whatever the scene holds.
    if (op != "==" && op != "!=" && op != "contains")
        return ScriptResult::Bad(fmt::format("expect text: '{}' is not ==, != or contains", op));
    const GameObject* object = Resolve(a[0]);
    if (object == nullptr) return NoObject("expect text", a[0]);
    const Label* label = ShownLabel(*object);
    if (label == nullptr)
        return ScriptResult::Failed(fmt::format("expect text: '{}' shows no text (no label on it or under it)", a[0]));
    const std::string text = label->plainText();
    // The comparison is exact and minds upper and lower case. With the label showing "Level 12",
    // contains "12" and != "level 12" both pass, while == "Level" fails.
    const bool ok = op == "==" ? text == a[2] : op == "!=" ? text != a[2] : text.find(a[2]) != std::string::npos;
    if (ok) return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("expected the text of '{}' {} \"{}\", but it is \"{}\"{}", a[0], op, a[2],
                                            text, object->activeInHierarchy() ? "" : " (and the object is inactive)"));
}

// Serves both words. "interactable" needs the object active, the component enabled and
// IsInteractable true; "noninteractable" passes as soon as one of them is off. An object without a
// Selectable fails both, so a wrong path cannot pass as a button that is switched off.
ScriptResult ExpectInteractable(const Args& a, bool wanted) {
    const char* word = wanted ? "interactable" : "noninteractable";
    if (a.size() != 1) return ScriptResult::Bad(fmt::format("usage: expect {} PATH", word));
    const GameObject* object = Resolve(a[0]);
    if (object == nullptr) return NoObject(fmt::format("expect {}", word).c_str(), a[0]);
    const Selectable* selectable = object->GetComponent<Selectable>();
    if (selectable == nullptr)
        return ScriptResult::Failed(fmt::format("expect {}: '{}' is no button or other selectable", word, a[0]));
    const bool active = object->activeInHierarchy();
    const bool enabled = selectable->enabled();
    const bool interactable = selectable->IsInteractable();
    const bool now = active && enabled && interactable;
    if (now == wanted) return ScriptResult::Ok();
    // Gives the outermost reason first: an inactive object is called inactive even if its button
    // is disabled too. The last case is reached only when "noninteractable" was expected.
    const std::string why = !active         ? "inactive"
                            : !enabled      ? "disabled"
                            : !interactable ? "not interactable"
                                            : "interactable";
    return ScriptResult::Failed(fmt::format("expect {}: '{}' is {}", word, a[0], why));
}

// An inactive object still exists and fails this check; only a path that matches nothing passes.
ScriptResult ExpectMissing(const Args& a) {
    if (a.size() != 1) return ScriptResult::Bad("usage: expect missing PATH");
    const GameObject* object = Resolve(a[0]);
    if (object == nullptr) return ScriptResult::Ok();
    return ScriptResult::Failed(
        fmt::format("expect missing: '{}' exists ({})", a[0], object->activeInHierarchy() ? "active" : "inactive"));
}

// N must be whole and not negative. The operator is checked last, by the comparison itself, so an
// absent object is reported before an unknown operator.
ScriptResult ExpectCount(const Args& a) {
    double n = 0;
    if (a.size() != 3 || !ParseScriptNumber(a[2], n) || n < 0 || n != std::floor(n))
        return ScriptResult::Bad("usage: expect count PATH OP N (N a whole number; OP == != < <= > >=)");
    const GameObject* object = Resolve(a[0]);
    if (object == nullptr) return NoObject("expect count", a[0]);
    int active = 0;
    // Counts direct children by their own active flag, so the result does not change when a parent
    // is hidden. Three children with one switched off give 2, and grandchildren are not counted.
    for (std::size_t i = 0; i < object->childCount(); ++i) active += object->childAt(i)->activeSelf() ? 1 : 0;
    const std::optional<bool> ok = CompareScriptValues(ScriptValue::Number(active), a[1], ScriptValue::Number(n));
    if (!ok) return ScriptResult::Bad(fmt::format("expect count: '{}' is not one of == != < <= > >=", a[1]));
    if (*ok) return ScriptResult::Ok();
    return ScriptResult::Failed(
        fmt::format("expected '{}' to have {} {} active children, but it has {}", a[0], a[1], a[2], active));
}

// Empty parts are kept: "a..b" gives "a", "" and "b". There is always at least one part, so
// callers may use back() and [0] without a test.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t next = text.find(at, start);
        parts.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) return parts;
        start = next + 1;
    }
}

// Arrays and objects have no single value to compare and give nullopt; a null is a value of its
// own.
std::optional<ScriptValue> ToValue(const nlohmann::ordered_json& v) {
    if (v.is_boolean()) return ScriptValue::Bool(v.get<bool>());
    if (v.is_number()) return ScriptValue::Number(v.get<double>());
    if (v.is_string()) return ScriptValue::String(v.get<std::string>());
    if (v.is_null()) return ScriptValue::Null();
    return std::nullopt;
}

// Reads the expression from its end: an optional axis, the field, the component type, and the path
// from all that is left. "Arm.Hand.Body.offset.x" gives axis 0, field "offset", type "Body" and
// path "Arm.Hand". `out` is written only on success.
ScriptResult ReadField(const std::string& expression, ScriptValue& out) {
    std::vector<std::string> parts = Split(expression, '.');
    int axis = -1;
    // Four parts are needed so that "Arm.Body.x" still means a field called x. With a dot in the
    // path, a last x, y or z is always taken as an axis. The length test matters because find
    // would also match "xy" or an empty part.
    if (parts.size() >= 4 && parts.back().size() == 1 && std::string("xyz").find(parts.back()) != std::string::npos) {
        axis = static_cast<int>(std::string("xyz").find(parts.back()));
        parts.pop_back();
    }
    if (parts.size() < 3)
        return ScriptResult::Bad(fmt::format("'{}' is neither SOURCE.KEY nor PATH.Component.field", expression));
    const std::string field = parts.back();
    const std::string type = parts[parts.size() - 2];
    std::string path = parts[0];
    // Object names may contain dots, so the parts before the component type are joined again. The
    // bound i + 2 leaves out the type and the field.
    for (std::size_t i = 1; i + 2 < parts.size(); ++i) path += "." + parts[i];
    const GameObject* object = Resolve(path);
    if (object == nullptr) return NoObject("expect", path);
    // Collected along the way for the last message, which lists what the object does have.
    std::string types;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        const Component& c = *object->componentAt(i);
        const std::string name = ComponentTypeName(c);
        types += (types.empty() ? "" : ", ") + name;
        // The first component of the type decides the result; a second one of the same type on the
        // object is not read.
        if (name != type) continue;
        const nlohmann::ordered_json fields = ComponentFields(c);
        const auto it = fields.find(field);
        if (it == fields.end()) {
            std::string known;
            // Lists the fields that can be read, so a misspelt name can be corrected from the
            // message alone.
            for (const auto& [key, value] : fields.items()) known += (known.empty() ? "" : ", ") + key;
            return ScriptResult::Bad(fmt::format("{} shows no field '{}' (it shows {})", type, field, known));
        }
        nlohmann::ordered_json value = *it;
        if (axis >= 0) {
            // An axis makes sense only for an array of three numbers. The reverse holds below: a
            // whole array is refused without an axis, as it cannot be compared as one value.
            if (!value.is_array() || value.size() != 3)
                return ScriptResult::Bad(fmt::format("{}.{} is not a vector; drop the .{}", type, field, "xyz"[axis]));
            value = value[static_cast<std::size_t>(axis)];
        } else if (value.is_array()) {
            return ScriptResult::Bad(fmt::format("{}.{} is a vector; read .x, .y or .z", type, field));
        }
        const std::optional<ScriptValue> v = ToValue(value);
        if (!v) return ScriptResult::Bad(fmt::format("{}.{} cannot be compared", type, field));
        out = *v;
        return ScriptResult::Ok();
    }
    // Reached when the loop ends without a match. It is Failed rather than Bad, since a component
    // may be absent now and present later in the run.
    return ScriptResult::Failed(fmt::format("expect: '{}' has no component {} (it has {})", path, type, types));
}

}  // namespace

// Builds the object's line for `dump object`. Vectors become arrays of three numbers, and the keys
// stay in the order in which they are added.
nlohmann::ordered_json DescribeObject(const GameObject& object) {
    const Transform& t = *object.transform();
    auto vec = [](const Vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); };
    nlohmann::ordered_json line{
        {"name", object.name()},       {"active", object.activeInHierarchy()}, {"activeSelf", object.activeSelf()},
        {"layer", object.layer},       {"position", vec(t.position())},        {"rotation", vec(t.eulerAngles())},
        {"scale", vec(t.lossyScale())}};
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = *object.componentAt(i);
        // The transform is already described by position, rotation and scale above, so it is not
        // listed again as a component.
        if (dynamic_cast<const Transform*>(&c) != nullptr) continue;
        nlohmann::ordered_json entry{{"type", ComponentTypeName(c)}};
        const nlohmann::ordered_json fields = ComponentFields(c);
        // The fields lie directly beside "type" in the entry, not in an object of their own, so a
        // component field must not itself be called "type".
        for (const auto& [key, value] : fields.items()) entry[key] = value;
        components.push_back(std::move(entry));
    }
    line["components"] = std::move(components);
    return line;
}

void RegisterObjectCommands(ScriptRunner& runner, Driver&) {
    runner.RegisterExpect("text", [](const Args& a) { return ExpectText(a); });
    runner.RegisterExpect("interactable", [](const Args& a) { return ExpectInteractable(a, true); });
    runner.RegisterExpect("noninteractable", [](const Args& a) { return ExpectInteractable(a, false); });
    runner.RegisterExpect("missing", [](const Args& a) { return ExpectMissing(a); });
    runner.RegisterExpect("count", [](const Args& a) { return ExpectCount(a); });
    // Handles expressions that name a component's field. Its results go back through `out`, and
    // the runner gets the ScriptResult to tell a bad expression from a failed lookup.
    runner.RegisterFieldReader(
        [](const std::string& expression, ScriptValue& out) { return ReadField(expression, out); });
    // Uses the same lookup as the expectations, so it prints the very object that they would
    // check, even an inactive one.
    runner.RegisterDumpOf("object", [](const Args& a, std::ostream& out) {
        if (a.size() != 1) return ScriptResult::Bad("usage: dump object PATH");
        const GameObject* object = Resolve(a[0]);
        if (object == nullptr) return NoObject("dump object", a[0]);
        out << DescribeObject(*object).dump() << '\n';
        return ScriptResult::Ok();
    });
}

}  // namespace kestrel
