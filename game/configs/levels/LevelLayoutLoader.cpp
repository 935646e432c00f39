/*
 * Turns a level's JSON into a LevelLayout, or into a failure that carries one message. Load and
 * Parse each produce a document and pass it to FromJson, which checks the top-level fields, then
 * reads the ground, the borders, the objects and the end section, and last gives the finished
 * layout to LevelLayoutChecker. The Read helpers take their values from a ConfigReader, and nested
 * objects get a nested reader. Readers of one document report into the error string that FromJson
 * owns, so many helper results are dropped on purpose and the string is tested after each stage.
 */
#include "game/configs/levels/LevelLayoutLoader.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "game/configs/ConfigFields.h"
#include "game/configs/ConfigReader.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutChecker.h"

namespace kestrel {

namespace {

using json = nlohmann::json;

// Coordinates and sizes are metres; anything beyond these is a typing error.
constexpr float kMaxCoordinate = 10000.0f;
// Above zero, so that a box of zero or negative size is refused while reading.
constexpr float kMinSize = 0.01f;
constexpr float kMaxSize = 10000.0f;
// The list caps are inclusive: 1000 ground pieces pass and 1001 fail. Ground and borders are
// counted apart, each against kMaxPieces.
constexpr std::size_t kMaxPieces = 1000;
constexpr std::size_t kMaxObjects = 10000;
constexpr std::size_t kMaxPads = 200;

// Reads exactly `count` numbers into `out`, which must have room for them. A failure part of the
// way leaves the earlier elements written, so the callers read into a local array and copy it only
// on success.
bool ReadVector(ConfigReader& r, std::string_view key, float* out, int count, float min, float max,
                bool required = true) {
    const json* value = r.Find(key, required);
    // With nothing to read, `out` is untouched and the result is the state of the reader: true
    // only if it has recorded no failure.
    if (value == nullptr) return r.ok();
    // The length must match exactly, which also keeps the index below inside the array.
    if (!value->is_array() || value->size() != static_cast<std::size_t>(count))
        return r.Fail(key, fmt::format("expected an array of {} numbers", count));
    for (int i = 0; i < count; ++i) {
        const json& v = (*value)[static_cast<std::size_t>(i)];
        if (!v.is_number()) return r.Fail(key, fmt::format("expected an array of {} numbers", count));
        // The range is tested on the double, before narrowing, so a value such as 1e300 is refused
        // instead of overflowing a float. The float limits widen to double here: kMinSize becomes
        // about 0.0099999998, so a size written as 0.01 still passes.
        const double n = v.get<double>();
        if (!std::isfinite(n) || n < min || n > max)
            return r.Fail(key, fmt::format("each number must be between {} and {}", min, max));
        out[i] = static_cast<float>(n);
    }
    return true;
}

// `out` changes only when all three numbers are good: [1, 2, 20000] fails at the third and leaves
// the old position in place.
bool ReadPosition(ConfigReader& r, Vec3& out, std::string_view key = "position") {
    float v[3];
    if (!ReadVector(r, key, v, 3, -kMaxCoordinate, kMaxCoordinate)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool ReadSize3(ConfigReader& r, Vec3& out) {
    float v[3];
    if (!ReadVector(r, "size", v, 3, kMinSize, kMaxSize)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

// Uses the same "size" key as ReadSize3 but wants two numbers, so a three-number size is an error
// for the objects read through here.
bool ReadSize2(ConfigReader& r, Vec2& out) {
    float v[2];
    if (!ReadVector(r, "size", v, 2, kMinSize, kMaxSize)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

// A nested object field, or null after recording why it is unusable.
const json* Object(ConfigReader& r, std::string_view key) {
    const json* value = r.Find(key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        r.Fail(key, "expected an object");
        return nullptr;
    }
    return value;
}

// {"position", "size"} plus the listed extra fields, which the caller reads.
bool ReadBox(ConfigReader& r, LevelBox& out, std::initializer_list<std::string_view> extra = {}) {
    // Both results are dropped because r.ok() below covers the two reads together.
    ReadPosition(r, out.position);
    ReadSize3(r, out.size);
    if (!r.ok()) return false;
    // Only names are compared here. With "value" as the extra field, an entry of position, size
    // and value passes, while one with "valeu" fails. An extra field that the caller forgets to
    // read would therefore go unnoticed.
    for (const auto& [key, value] : r.object().items()) {
        if (key == "position" || key == "size") continue;
        bool known = false;
        for (std::string_view e : extra) known = known || e == key;
        if (!known) return r.Fail(key, "unknown field");
    }
    return true;
}

// Gives the inner object its own reader under `key`, so its fields are looked up and its unknown
// names refused separately from those of the parent.
bool ReadNestedBox(ConfigReader& r, std::string_view key, LevelBox& out,
                   std::initializer_list<std::string_view> extra = {}) {
    const json* value = Object(r, key);
    if (value == nullptr) return false;
    ConfigReader inner = r.Nested(*value, key);
    return ReadBox(inner, out, extra);
}

// A spot is a position with an optional turn in degrees, from -360 to 360. Callers in this file
// ignore the result and rely on the shared error.
bool ReadSpot(ConfigReader& r, std::string_view key, LevelSpot& out) {
    const json* value = Object(r, key);
    if (value == nullptr) return false;
    ConfigReader inner = r.Nested(*value, key);
    ReadPosition(inner, out.position);
    inner.Float("rotationY", out.rotationY, -360.0f, 360.0f, false);
    return inner.RejectUnknownFields({"position", "rotationY"});
}

// The fields of each kind of level object: kind, position and rotationY, then its own.
const ConfigFields<LevelObject>& ObjectFields(LevelObjectKind kind) {
    using O = LevelObject;
    using F = ConfigField<O>;
    // Puts the three shared fields in front of a kind's own. "kind" is in the table although
    // ReadObject has read it by then, so that the table names each field the entry may hold.
    auto with = [](std::initializer_list<F> own) {
        ConfigFields<O> fields = {
            F::Enum("kind", &O::kind),
            F::Custom("position",
                      [](ConfigReader& r, std::string_view name, O& o) { ReadPosition(r, o.position, name); }),
            F::Float("rotationY", &O::rotationY, -360.0f, 360.0f, false),
        };
        fields.insert(fields.end(), own.begin(), own.end());
        return fields;
    };
    const F period = F::Float("period", &O::period, 0.2f, 20.0f);
    const F phase = F::Float("phase", &O::phase, 0.0f, 1.0f);
    // The static tables are built together on the first call, whichever kind it asks for, and
    // later calls hand out references to the same ones. They hold copies of `period` and `phase`,
    // which are locals.
    static const ConfigFields<O> pickUp = with({});
    static const ConfigFields<O> rareItem = with({F::String("itemId", &O::itemId)});
    static const ConfigFields<O> walls = with({F::String("name", &O::name), F::Int("rows", &O::rows, 1, 10),
                                               F::Int("columns", &O::columns, 1, 20),
                                               F::Float("blockSize", &O::blockSize, 0.2f, 5.0f)});
    static const ConfigFields<O> enemy = with(
        {F::Enum("weaponType", &O::weaponType), F::Bool("superAggressive", &O::superAggressive),
         F::Int("attackPower", &O::attackPower, 1, 100), F::Float("range", &O::range, 0.5f, 50.0f),
         F::Float("scale", &O::scale, 0.2f, 5.0f)});
    // The lambda ignores the field name because ReadSize2 looks up "size" by itself, so the two
    // names have to stay the same.
    static const ConfigFields<O> trap = with(
        {F::Custom("size", [](ConfigReader& r, std::string_view, O& o) { ReadSize2(r, o.size); })});
    static const ConfigFields<O> hammer = with({F::Float("armLength", &O::armLength, 0.5f, 10.0f),
                                                F::Float("swingAngle", &O::swingAngle, 1.0f, 90.0f), period, phase});
    static const ConfigFields<O> saw = with(
        {F::Float("radius", &O::radius, 0.05f, 10.0f), F::Float("travel", &O::travel, 0.0f, 50.0f), period, phase});
    // For an arrow wall `size` is the size of its button, read from the nested "button" object,
    // whereas a trap keeps its own size in that member.
    static const ConfigFields<O> arrowWall = with(
        {F::Int("arrows", &O::arrows, 1, 50), F::Float("arrowSpacing", &O::arrowSpacing, 0.1f, 10.0f),
         F::Custom("button", [](ConfigReader& r, std::string_view name, O& o) {
             const json* button = Object(r, name);
             if (button == nullptr) return;
             ConfigReader b = r.Nested(*button, name);
             ReadPosition(b, o.buttonPosition);
             ReadSize2(b, o.size);
             b.RejectUnknownFields({"position", "size"});
         })});
    // There is no default case: a kind added to the enum without a case here would fall through to
    // the return at the end and be read with the arrow wall's fields.
    switch (kind) {
        case LevelObjectKind::Coin:
        case LevelObjectKind::Key:
        case LevelObjectKind::Wrench: return pickUp;
        case LevelObjectKind::RareItem: return rareItem;
        case LevelObjectKind::WallBlockGroup: return walls;
        case LevelObjectKind::Enemy: return enemy;
        case LevelObjectKind::Trap: return trap;
        case LevelObjectKind::Hammer: return hammer;
        case LevelObjectKind::Saw: return saw;
        case LevelObjectKind::ArrowWall: break;
    }
    return arrowWall;
}

// Reads an entry in two passes, first the kind alone and then the whole entry with the table for
// that kind. If the kind cannot be read there is no table to choose, so the rest is left alone.
void ReadObject(ConfigReader& r, LevelObject& o) {
    // The kind decides which fields the object has.
    if (!r.Enum("kind", o.kind)) return;
    ReadFields<LevelObject>(r, ObjectFields(o.kind), o);
}

// Reads on after a failure and returns nothing. FromJson tests the error string afterwards, and
// until then `end` may be only partly filled.
void ReadEnd(ConfigReader& r, LevelEndLayout& end) {
    ReadNestedBox(r, "finishTrigger", end.finishTrigger);
    ReadSpot(r, "loadingSpot", end.loadingSpot);
    ReadSpot(r, "robotSpot", end.robotSpot);
    if (const json* arena = Object(r, "finalArena")) {
        ConfigReader a = r.Nested(*arena, "finalArena");
        // The arena is a box with three more objects inside it. ReadBox lets their names through,
        // and the three calls below read them.
        ReadBox(a, end.arena, {"fightingSpot", "leftDoor", "rightDoor"});
        ReadSpot(a, "fightingSpot", end.fightingSpot);
        ReadNestedBox(a, "leftDoor", end.leftDoor);
        ReadNestedBox(a, "rightDoor", end.rightDoor);
    }
    ReadSpot(r, "bossSpot", end.bossSpot);
    ReadNestedBox(r, "farDoor", end.farDoor);
    ReadNestedBox(r, "bodyFallZone", end.bodyFallZone);
    if (const json* runway = Object(r, "runway")) {
        ConfigReader w = r.Nested(*runway, "runway");
        ReadBox(w, end.runway, {"pads"});
        const json* pads = nullptr;
        w.Array("pads", pads);
        // The cap is tested before the loop, so an oversized list adds no pads at all: 200 entries
        // pass and 201 fail.
        if (pads != nullptr && pads->size() > kMaxPads)
            w.Fail("pads", fmt::format("holds {} entries, more than the {} a level may have", pads->size(), kMaxPads));
        if (pads != nullptr && w.ok()) {
            for (std::size_t i = 0; i < pads->size() && w.ok(); ++i) {
                // Entries count from zero, so the third pad is named "pads[2]" in a message.
                const std::string key = fmt::format("pads[{}]", i);
                const json& pad = (*pads)[i];
                if (!pad.is_object()) {
                    w.Fail(key, "expected an object");
                    break;
                }
                ConfigReader p = w.Nested(pad, key);
                MultiplierPadLayout out;
                ReadBox(p, out.box, {"value"});
                p.Float("value", out.value, 0.0f, 1000.0f);
                // The pad is added even if one of its fields failed to read, because FromJson
                // gives up the whole layout once an error is set.
                end.pads.push_back(out);
            }
        }
    }
    r.RejectUnknownFields(
        {"finishTrigger", "loadingSpot", "robotSpot", "finalArena", "bossSpot", "farDoor", "bodyFallZone", "runway"});
}

// Call this only after FromJson has checked that `key` is there and holds an array, because at()
// throws on a missing key. It stops at the first bad entry, and the boxes read before it stay in
// `out`.
bool ReadBoxes(const json& document, const std::string& label, std::string_view key, std::vector<LevelBox>& out,
               std::string& error) {
    const json& array = document.at(key);
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string where = fmt::format("{}: {} entry {}", label, key, i);
        if (!array[i].is_object()) {
            error = fmt::format("{}: expected an object", where);
            return false;
        }
        ConfigReader r(array[i], where, error);
        LevelBox box;
        if (!ReadBox(r, box)) return false;
        out.push_back(box);
    }
    return true;
}

}  // namespace

// Label and Path both take the file name from SceneName, so a message names the file that was
// opened. The label keeps its fixed "assets/levels/" form whatever the real root is.
std::string LevelLayoutLoader::Label(int number) {
    return fmt::format("assets/levels/{}.json", ClassicLevels::SceneName(number));
}

std::filesystem::path LevelLayoutLoader::Path(int number, const std::filesystem::path& assetsRoot) {
    return assetsRoot / "levels" / (ClassicLevels::SceneName(number) + ".json");
}

ConfigResult<LevelLayout> LevelLayoutLoader::Load(int number, const std::filesystem::path& assetsRoot,
                                                  const ShopItemConfigs* shopItems) {
    using Result = ConfigResult<LevelLayout>;
    const std::string label = Label(number);
    // Tested before the path is built: joined to an empty root, the path would become a relative
    // "levels/..." and be looked for in the working folder.
    if (assetsRoot.empty())
        return Result::Failure(fmt::format(
            "{}: the assets folder was not found (looked beside the executable and in the working folder)", label));
    json document;
    std::string error;
    if (!JsonFile::Read(Path(number, assetsRoot), label, document, error)) return Result::Failure(error);
    return FromJson(document, label, number, shopItems);
}

// Takes the same route as Load from text in memory. With the default expectedNumber of 0, whatever
// level number the text holds is accepted if it is in range.
ConfigResult<LevelLayout> LevelLayoutLoader::Parse(std::string_view jsonText, const std::string& label,
                                                   int expectedNumber, const ShopItemConfigs* shopItems) {
    json document;
    std::string error;
    if (!JsonFile::Parse(jsonText, label, document, error)) return ConfigResult<LevelLayout>::Failure(error);
    return FromJson(document, label, expectedNumber, shopItems);
}

// Works in stages that build on each other, and returns at the end of each stage if an error was
// recorded, because the next one relies on what has been checked.
ConfigResult<LevelLayout> LevelLayoutLoader::FromJson(const json& document, const std::string& label,
                                                      int expectedNumber, const ShopItemConfigs* shopItems) {
    using Result = ConfigResult<LevelLayout>;
    if (!document.is_object()) return Result::Failure(fmt::format("{}: expected a JSON object", label));
    std::string error;
    LevelLayout out;
    ConfigReader top(document, label, error);
    top.Int("number", out.number, 1, ClassicLevels::kCount);
    // Catches a level file saved under the wrong name: number 4 read as level 3 gives "is 4 in the
    // file of level 3".
    if (top.ok() && expectedNumber != 0 && out.number != expectedNumber)
        top.Fail("number", fmt::format("is {} in the file of level {}", out.number, expectedNumber));
    top.Float("length", out.length, 10.0f, 5000.0f);
    top.Float("trackWidth", out.trackWidth, 2.0f, 100.0f);
    const json* array = nullptr;
    // One pointer serves all three calls because only the check matters here. The arrays are
    // fetched again by name further down.
    top.Array("ground", array);
    top.Array("borders", array);
    top.Array("objects", array);
    const json* end = Object(top, "end");
    top.RejectUnknownFields({"number", "length", "trackWidth", "ground", "borders", "objects", "end"});
    // Bounds that no real level comes near keep a runaway file from building a huge scene.
    for (const auto& [key, limit] :
         {std::pair{"ground", kMaxPieces}, std::pair{"borders", kMaxPieces}, std::pair{"objects", kMaxObjects}}) {
        // top.ok() has to come first: at() throws when the key is missing, and a missing key has
        // already made the reader fail.
        if (top.ok() && document.at(key).size() > limit)
            top.Fail(key, fmt::format("holds {} entries, more than the {} a level may have", document.at(key).size(),
                                      limit));
    }
    // Past this point the three arrays are known to exist and `end` is not null, which the at()
    // calls and the *end below depend on.
    if (!error.empty()) return Result::Failure(error);

    if (!ReadBoxes(document, label, "ground", out.ground, error)) return Result::Failure(error);
    if (!ReadBoxes(document, label, "borders", out.borders, error)) return Result::Failure(error);
    const json& objects = document.at("objects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string where = fmt::format("{}: objects entry {}", label, i);
        if (!objects[i].is_object()) return Result::Failure(fmt::format("{}: expected an object", where));
        ConfigReader r(objects[i], where, error);
        LevelObject o;
        ReadObject(r, o);
        // ReadObject returns nothing, so the error string is the only sign that this entry failed.
        if (!error.empty()) return Result::Failure(error);
        out.objects.push_back(std::move(o));
    }
    ConfigReader endReader = top.Nested(*end, "end");
    ReadEnd(endReader, out.end);
    if (!error.empty()) return Result::Failure(error);

    // Runs last because it judges the layout as a whole. An empty string means that it passed.
    error = LevelLayoutChecker::Check(out, label, shopItems);
    if (!error.empty()) return Result::Failure(error);
    return Result::Success(std::move(out));
}

}  // namespace kestrel
