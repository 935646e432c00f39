/*
 * Turns JSON documents into typed, checked game configs, and reports the first problem as text
 * that names the file, entry and field. Each FromJson specialisation checks the top-level arrays
 * with ReadTop, then walks them with ReadEntries, which runs a per-record callback driven by a
 * static field table. One error string is shared by the readers and helpers of a document: it
 * starts empty, and any text in it means failure, so it must be tested before later steps run.
 * Rules within a record sit in the tables, rules between records in the FromJson callbacks, and
 * rules between files in CheckReferences. LoadAll loads everything and runs CheckReferences last,
 * because that needs the finished configs.
 */
#include "game/configs/ConfigLoader.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "engine/audio/SynthRecipe.h"
#include "game/configs/ConfigFields.h"
#include "game/configs/ConfigReader.h"

namespace kestrel {

namespace {

using json = nlohmann::json;

// Makes the key for duplicate checks that ignore case, so "DE" and "de" collide while the records
// keep their own spelling. The cast to unsigned char matters because tolower is undefined for
// negative values, which bytes of 0x80 and above can be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The top level of a record file: an object holding the container's arrays and nothing else.
bool ReadTop(const json& document, const std::string& label, std::string& error,
             std::initializer_list<std::string_view> arrays) {
    // The message names the first entry of the list, so callers must pass at least one array name.
    if (!document.is_object()) {
        error = fmt::format("{}: expected a JSON object holding the field {}", label, *arrays.begin());
        return false;
    }
    ConfigReader top(document, label, error);
    // The fetched pointer is dropped: Array is called here just for its checks. The arrays are
    // fetched again later with document.at, which throws when a key is absent, so ReadTop has to
    // succeed before ReadEntries or RequireEntries is called.
    for (std::string_view name : arrays) {
        const json* array = nullptr;
        top.Array(name, array);
    }
    return top.RejectUnknownFields(arrays);
}

// Builds the location prefix for messages, with indices counted from 0. Entry 3 of configs reads
// "<label>: entry 3", while entry 3 of itemsIds reads "<label>: itemsIds entry 3", since only
// configs is taken as the array meant by default.
std::string EntryWhere(const std::string& label, std::string_view arrayName, std::size_t index) {
    if (arrayName == "configs") return fmt::format("{}: entry {}", label, index);
    return fmt::format("{}: {} entry {}", label, arrayName, index);
}

// Reads every object of `document[arrayName]` with `read(reader, index)`.
template <class Read>
bool ReadEntries(const json& document, const std::string& label, std::string_view arrayName, std::string& error,
                 Read&& read) {
    // An empty array passes here with true, which is why the minimum count is a separate check in
    // RequireEntries.
    const json& array = document.at(arrayName);
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string where = EntryWhere(label, arrayName, i);
        if (!array[i].is_object()) {
            error = fmt::format("{}: expected an object", where);
            return false;
        }
        // The reader is given the caller's error string. That string must be empty on entry, or
        // the test after the callback would blame the first entry for an older problem.
        ConfigReader reader(array[i], where, error);
        read(reader, i);
        // Stops at the first bad entry, so the message describes one problem. The callers in this
        // file ignore the returned bool and test the error string instead.
        if (!error.empty()) return false;
    }
    return true;
}

// Counts the entries in the JSON array, not the parsed records. The text in why is the noun of the
// message, as in "field configs: needs at least 1 country, found 0".
bool RequireEntries(const json& document, const std::string& label, std::string_view arrayName, std::size_t minimum,
                    std::string_view why, std::string& error) {
    const std::size_t count = document.at(arrayName).size();
    if (count >= minimum) return true;
    error = fmt::format("{}: field {}: needs at least {} {}, found {}", label, arrayName, minimum, why, count);
    return false;
}

// Reads the recipe list of a sound and checks each recipe the way the synthesiser will.
void ReadAudioClip(ConfigReader& r, std::vector<json>& out) {
    // A lone recipe object and an array of recipes are both brought into one list, so the record
    // always stores a vector. Nothing is written to out until every recipe has parsed.
    const json* clip = r.Find("audioClip");
    if (clip == nullptr) return;
    std::vector<json> recipes;
    if (clip->is_object()) {
        recipes.push_back(*clip);
    } else if (clip->is_array() && !clip->empty()) {
        recipes.assign(clip->begin(), clip->end());
    } else {
        r.Fail("audioClip", "expected a synth recipe object or a non-empty array of them");
        return;
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // The field name follows the form used in the file: the third recipe of an array is
        // "audioClip[2]", a lone object is plain "audioClip".
        const std::string field = clip->is_array() ? fmt::format("audioClip[{}]", i) : std::string("audioClip");
        std::string problem;
        // The parsed recipe serves only as a test and is thrown away; the record keeps the raw
        // JSON.
        SynthRecipe recipe;
        if (recipe.FromJson(recipes[i], problem)) continue;
        // The synthesiser names the field inside the recipe before ": ".
        const auto colon = problem.find(": ");
        // Splits at the first ": " only, so later colons stay in the message. For the second
        // recipe of an array, the problem "a: b" becomes the field "audioClip[1].a" with the
        // message "b". Without a separator, the whole text is the message and the recipe itself is
        // the field.
        std::string inner = colon == std::string::npos ? std::string() : problem.substr(0, colon);
        std::string message = colon == std::string::npos ? problem : problem.substr(colon + 2);
        // The name "recipe" stands for the object as a whole, so it is dropped rather than giving
        // "audioClip.recipe".
        if (inner == "recipe") inner.clear();
        r.Fail(inner.empty() ? field : field + "." + inner, message);
        return;
    }
    out = std::move(recipes);
}

template <class R>
using F = ConfigField<R>;

// The fields of each kind of flag shape (the kinds are described beside FlagShapeConfig).
const ConfigFields<FlagShapeConfig>& FlagShapeFields(FlagShapeType shape) {
    using S = FlagShapeConfig;
    // Two range helpers for fractions: unit allows 0 to 1 for positions, while size starts at
    // 0.001 so that a width, radius or thickness cannot be zero.
    auto unit = [](std::string_view name, float S::*member) { return F<S>::Float(name, member, 0.0f, 1.0f); };
    auto size = [](std::string_view name, float S::*member) { return F<S>::Float(name, member, 0.001f, 1.0f); };
    // Puts shape and color in front of the kind's own fields, so every table accepts both. The
    // shape entry is needed even though ReadFlagShape has already read the kind, because the table
    // lists what the object may hold.
    auto with = [](std::initializer_list<ConfigField<S>> own) {
        ConfigFields<S> fields = {F<S>::Enum("shape", &S::shape), F<S>::Colour("color", &S::color)};
        fields.insert(fields.end(), own.begin(), own.end());
        return fields;
    };
    // The tables for Star and StarGrid pick these entries by position, star[0] to star[2]. An
    // entry added here reaches neither table until it is listed in both.
    const ConfigFields<S> star = {F<S>::Int("points", &S::points, 3, 32, false),
                                  F<S>::Float("innerRatio", &S::innerRatio, 0.05f, 0.95f, false),
                                  F<S>::Float("rotation", &S::rotation, -360.0f, 360.0f, false)};
    // Reads exactly three corner points, each a pair of fractions. It appends to s.vertices, so it
    // expects a shape whose list is still empty, as the fresh one in ReadFlagShape is.
    const F<S> vertices = F<S>::Custom("vertices", [](ConfigReader& r, std::string_view name, S& s) {
        const json* points = nullptr;
        if (!r.Array(name, points)) return;
        if (points->size() != 3) {
            r.Fail(name, "expected three points [x, y]");
            return;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const json& p = (*points)[i];
            // The order of these tests matters: type and length come first, because get<double>
            // throws on a value that is not a number. [0.5, 1] passes; [0.5], ["0", 1] and [0.5,
            // 1.2] do not.
            const bool valid = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                               p[0].get<double>() >= 0 && p[0].get<double>() <= 1 && p[1].get<double>() >= 0 &&
                               p[1].get<double>() <= 1;
            if (!valid) {
                r.Fail(fmt::format("{}[{}]", name, i), "expected a point [x, y] with both from 0 to 1");
                return;
            }
            s.vertices.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
    });
    // The tables are static, so they are built once, on the first call for any kind, and the
    // returned references stay valid until the program ends.
    static const ConfigFields<S> rect = with({unit("x", &S::x), unit("y", &S::y), size("w", &S::w), size("h", &S::h)});
    static const ConfigFields<S> disc = with({unit("x", &S::x), unit("y", &S::y), size("r", &S::r)});
    static const ConfigFields<S> cross = with({unit("x", &S::x), unit("y", &S::y), size("thickness", &S::thickness)});
    static const ConfigFields<S> saltire = with({size("thickness", &S::thickness)});
    static const ConfigFields<S> triangle = with({vertices});
    static const ConfigFields<S> oneStar = with(
        {unit("x", &S::x), unit("y", &S::y), size("r", &S::r), star[0], star[1], star[2]});
    static const ConfigFields<S> starGrid = with(
        {unit("x", &S::x), unit("y", &S::y), size("w", &S::w), size("h", &S::h), size("r", &S::r),
         F<S>::Int("rows", &S::rows, 1, 20), F<S>::Int("cols", &S::cols, 1, 20), star[0], star[1], star[2]});
    // There is no default case, which lets compilers warn about a kind that is not listed here.
    // StarGrid leaves by break so that the function ends in a return on every path; a kind added
    // without a case would get the StarGrid table.
    switch (shape) {
        case FlagShapeType::Rect:
        case FlagShapeType::Diamond: return rect;
        case FlagShapeType::Disc: return disc;
        case FlagShapeType::Cross: return cross;
        case FlagShapeType::Saltire: return saltire;
        case FlagShapeType::Triangle: return triangle;
        case FlagShapeType::Star: return oneStar;
        case FlagShapeType::StarGrid: break;
    }
    return starGrid;
}

void ReadFlagShape(ConfigReader& r, FlagShapeConfig& out) {
    // Works on a local copy, so a shape that fails halfway leaves out as it was.
    FlagShapeConfig s;
    // The kind decides which fields the shape has.
    if (!r.Enum("shape", s.shape)) return;
    // The kind read above picks the table, and ReadFields then reads the whole object against it.
    if (ReadFields<FlagShapeConfig>(r, FlagShapeFields(s.shape), s)) out = std::move(s);
}

const ConfigFields<FlagConfig>& FlagFields() {
    using C = FlagConfig;
    // The order of the entries matters: weights compares its length with the stripes already
    // stored in the flag, so stripes must stay ahead of it.
    static const ConfigFields<C> fields = {
        F<C>::Float("aspect", &C::aspect, 0.5f, 3.0f, false),
        F<C>::Enum("layout", &C::layout, false),
        F<C>::Custom("stripes",
                     [](ConfigReader& r, std::string_view name, C& flag) {
                         const json* stripes = nullptr;
                         if (!r.Array(name, stripes)) return;
                         // An empty list is refused here, so a flag that loads has one stripe or
                         // more.
                         if (stripes->empty()) {
                             r.Fail(name, "needs at least one colour");
                             return;
                         }
                         for (std::size_t i = 0; i < stripes->size(); ++i) {
                             Color c;
                             // The index goes into the field name, so a bad second colour is
                             // reported as "stripes[1]".
                             if (!ConfigReader::ParseColour((*stripes)[i], c)) {
                                 r.Fail(fmt::format("{}[{}]", name, i), ConfigReader::ColourProblem());
                                 return;
                             }
                             flag.stripes.push_back(c);
                         }
                     }),
        F<C>::Custom("weights",
                     [](ConfigReader& r, std::string_view name, C& flag) {
                         const json* weights = nullptr;
                         // Weights may be left out. Array can then succeed and leave the pointer
                         // null, hence the second test; the flag's weights stay empty in that
                         // case.
                         if (!r.Array(name, weights, false) || weights == nullptr) return;
                         // Weights pair with stripes by index, so three stripes need exactly three
                         // weights.
                         if (weights->size() != flag.stripes.size()) {
                             r.Fail(name, fmt::format("expected one weight per stripe ({})", flag.stripes.size()));
                             return;
                         }
                         for (std::size_t i = 0; i < weights->size(); ++i) {
                             const json& w = (*weights)[i];
                             // The first bound is written as a negated comparison so that a NaN is
                             // refused too. 0 fails, 0.5 and 100 pass, 100.5 fails.
                             if (!w.is_number() || !(w.get<double>() > 0.0) || w.get<double>() > 100.0) {
                                 r.Fail(fmt::format("{}[{}]", name, i), "expected a number above 0 and at most 100");
                                 return;
                             }
                             flag.weights.push_back(w.get<float>());
                         }
                     }),
        F<C>::Custom("shapes",
                     [](ConfigReader& r, std::string_view name, C& flag) {
                         const json* shapes = nullptr;
                         // As with weights, a missing list is accepted and leaves the flag without
                         // shapes.
                         if (!r.Array(name, shapes, false) || shapes == nullptr) return;
                         for (std::size_t i = 0; i < shapes->size(); ++i) {
                             const std::string key = fmt::format("{}[{}]", name, i);
                             if (!(*shapes)[i].is_object()) {
                                 r.Fail(key, "expected a shape object such as {\"shape\": \"disc\", ...}");
                                 return;
                             }
                             // The nested reader gets the element's key, such as "shapes[0]", as
                             // its place in messages.
                             ConfigReader shapeReader = r.Nested((*shapes)[i], key);
                             FlagShapeConfig shape;
                             ReadFlagShape(shapeReader, shape);
                             // The test is on the outer reader, so this relies on a failure in the
                             // nested reader showing there as well. Without it, a default shape
                             // would be stored for an entry that failed.
                             if (!r.ok()) return;
                             flag.shapes.push_back(std::move(shape));
                         }
                     }),
    };
    return fields;
}

// Fills out only when the whole flag has been read; otherwise the record keeps its default flag. A
// value that Find does not return ends the read here with no further message.
void ReadFlag(ConfigReader& parent, FlagConfig& out) {
    const json* value = parent.Find("flag");
    if (value == nullptr) return;
    if (!value->is_object()) {
        parent.Fail("flag", "expected a flag object such as {\"stripes\": [\"#000000\", \"#DD0000\", \"#FFCE00\"]}");
        return;
    }
    ConfigReader r = parent.Nested(*value, "flag");
    FlagConfig flag;
    if (ReadFields<FlagConfig>(r, FlagFields(), flag)) out = std::move(flag);
}

// "body_12" -> 12 when the word matches; 0 otherwise.
int ItemNumber(std::string_view id, std::string_view word) {
    // The length test comes first. It makes sure that the word, the underscore and at least one
    // digit are there, so the later indexing stays in range: "body_" has 5 characters against 4 +
    // 1 and fails.
    if (id.size() <= word.size() + 1 || id.substr(0, word.size()) != word || id[word.size()] != '_') return 0;
    const std::string_view digits = id.substr(word.size() + 1);
    // Four digits cap the number at 9999, so the sum below cannot overflow an int. Refusing a
    // leading zero gives each number one spelling: "body_12" is valid, "body_012" is not.
    if (digits.size() > 4 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        // For "12" this gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
        n = n * 10 + (c - '0');
    }
    return n;
}

// Checks the characters only, not their order or number: "pt-BR" and "pt_BR" pass, "pt BR" does
// not.
bool IsLocaleCode(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

// The fields of each record, in the order they are read.

const ConfigFields<AudioConfig>& AudioFields() {
    // These ranges bound each value on its own. That a maximum is not below its minimum is checked
    // in FromJson, once the whole record is read.
    static const ConfigFields<AudioConfig> fields = {
        F<AudioConfig>::Enum("audioId", &AudioConfig::audioId),
        F<AudioConfig>::Custom(
            "audioClip", [](ConfigReader& r, std::string_view, AudioConfig& c) { ReadAudioClip(r, c.audioClip); }),
        F<AudioConfig>::Float("volumeMin", &AudioConfig::volumeMin, 0.0f, 1.0f),
        F<AudioConfig>::Float("volumeMax", &AudioConfig::volumeMax, 0.0f, 1.0f),
        F<AudioConfig>::Float("pitchMin", &AudioConfig::pitchMin, 0.05f, 3.0f),
        F<AudioConfig>::Float("pitchMax", &AudioConfig::pitchMax, 0.05f, 3.0f),
    };
    return fields;
}

const ConfigFields<ColorThemeConfig>& ColorThemeFields() {
    using C = ColorThemeConfig;
    static const ConfigFields<C> fields = {
        F<C>::String("name", &C::name, false),
        F<C>::Enum("type", &C::type),
        F<C>::Colour("fogColor", &C::fogColor),
        F<C>::Material("material1", &C::material1),
        F<C>::Material("material2", &C::material2),
        F<C>::Material("material3", &C::material3),
        F<C>::Material("skyboxMaterial", &C::skyboxMaterial),
        F<C>::Material("platformMaterial", &C::platformMaterial),
    };
    return fields;
}

const ConfigFields<PvpColorsConfig>& PvpColorsFields() {
    using C = PvpColorsConfig;
    static const ConfigFields<C> fields = {
        F<C>::Material("backgroundMaterial", &C::backgroundMaterial),
        F<C>::Material("platformMaterial1", &C::platformMaterial1),
        F<C>::Material("platformMaterial2", &C::platformMaterial2),
    };
    return fields;
}

const ConfigFields<CountryConfig>& CountryFields() {
    using C = CountryConfig;
    static const ConfigFields<C> fields = {
        F<C>::Custom("isoCode",
                     [](ConfigReader& r, std::string_view name, C& c) {
                         // Either case is accepted, so "DE" and "de" pass while "D1" and "DEU"
                         // fail. The test of r.ok() skips the check when the string itself could
                         // not be read.
                         r.String(name, c.isoCode);
                         if (r.ok() &&
                             (c.isoCode.size() != 2 || !std::isalpha(static_cast<unsigned char>(c.isoCode[0])) ||
                              !std::isalpha(static_cast<unsigned char>(c.isoCode[1]))))
                             r.Fail(name, "expected a two-letter country code such as \"DE\"");
                     }),
        F<C>::String("flagSprite", &C::flagSprite),
        F<C>::String("name", &C::name, false),
        F<C>::Custom("flag", [](ConfigReader& r, std::string_view, C& c) { ReadFlag(r, c.flag); }),
    };
    return fields;
}

// A stage's prize type: coins or gems (the item of a round is its entry in itemsIds).
F<EventPrizeConfig> PrizeTypeField(std::string_view name, PrizeType EventPrizeConfig::*member) {
    // Takes a member pointer so that one rule serves all four prize types. Item is a valid
    // PrizeType and therefore passes the Enum read, so it has to be turned down separately.
    return F<EventPrizeConfig>::Custom(name, [member](ConfigReader& r, std::string_view n, EventPrizeConfig& c) {
        r.Enum(n, c.*member);
        if (r.ok() && c.*member == PrizeType::Item)
            r.Fail(n, "expected Coins or Gems (the item of a round is its entry in itemsIds)");
    });
}

const ConfigFields<EventPrizeConfig>& EventPrizeFields() {
    using C = EventPrizeConfig;
    // Each stage is a type and an amount of at least 1, read in pairs.
    static const ConfigFields<C> fields = {
        PrizeTypeField("prizeType1", &C::prizeType1), F<C>::Int("amount1", &C::amount1, 1),
        PrizeTypeField("prizeType2", &C::prizeType2), F<C>::Int("amount2", &C::amount2, 1),
        PrizeTypeField("prizeType3", &C::prizeType3), F<C>::Int("amount3", &C::amount3, 1),
        PrizeTypeField("prizeType4", &C::prizeType4), F<C>::Int("amount4", &C::amount4, 1),
    };
    return fields;
}

const ConfigFields<LocalizationConfig>& LocalizationFields() {
    using C = LocalizationConfig;
    static const ConfigFields<C> fields = {
        F<C>::Custom("locale",
                     [](ConfigReader& r, std::string_view name, C& c) {
                         r.String(name, c.locale);
                         if (r.ok() && !IsLocaleCode(c.locale))
                             r.Fail(name, "expected a language or locale code such as \"de\" or \"pt-BR\"");
                     }),
        F<C>::String("gdprHeader", &C::gdprHeader),
        F<C>::String("gdprDescription", &C::gdprDescription),
        F<C>::String("termsOfUse", &C::termsOfUse),
        F<C>::String("privacyPolicy", &C::privacyPolicy),
        F<C>::String("accept", &C::accept),
        F<C>::String("decline", &C::decline, /*required=*/false),
    };
    return fields;
}

const ConfigFields<MissionConfig>& MissionFields() {
    using C = MissionConfig;
    static const ConfigFields<C> fields = {
        F<C>::Enum("type", &C::type),
        F<C>::Enum("rewardType", &C::rewardType),
        F<C>::Custom("id",
                     [](ConfigReader& r, std::string_view name, C& c) {
                         // The text is read first and its characters are checked only if that
                         // worked.
                         r.String(name, c.id);
                         // The profile stores missions as "id:progress," entries.
                         if (r.ok() && std::any_of(c.id.begin(), c.id.end(), [](char ch) {
                                 return ch == ',' || ch == ':' || std::isspace(static_cast<unsigned char>(ch));
                             }))
                             r.Fail(name,
                                    "must not hold ',', ':' or blanks (the profile separates missions with them)");
                     }),
        F<C>::String("description", &C::description),
        F<C>::Int("target", &C::target, 1),
        F<C>::Int("rewardAmount", &C::rewardAmount, 1),
    };
    return fields;
}

const ConfigFields<ShopItemConfig>& ShopItemFields() {
    using C = ShopItemConfig;
    // The order of the entries matters: price looks at the type already stored in the record, and
    // elementType at the department. Both must stay below the fields they depend on.
    static const ConfigFields<C> fields = {
        F<C>::String("id", &C::id),
        F<C>::String("icon", &C::icon),
        F<C>::String("bigIcon", &C::bigIcon),
        F<C>::Enum("department", &C::department),
        F<C>::Enum("type", &C::type),
        F<C>::Custom("price",
                     [](ConfigReader& r, std::string_view name, C& c) {
                         // The reader's own lower limit is 0, so other items may cost nothing; a
                         // VIP item needs a price from 1 to kMaxVipPrice.
                         r.Int(name, c.price, 0);
                         if (r.ok() && c.type == ShopItemType::Vip &&
                             (c.price < 1 || c.price > ShopItemConfigs::kMaxVipPrice))
                             r.Fail(name,
                                    "must be between 1 and 9 for a VIP item (its price counts videos, stored "
                                    "as one digit)");
                     }),
        F<C>::Bool("isExclusiveItem", &C::isExclusiveItem),
        F<C>::Custom("elementType",
                     [](ConfigReader& r, std::string_view name, C& c) {
                         // The field is read for element items and refused for the rest, so a
                         // stray elementType is reported instead of ignored.
                         if (c.department == ShopDepartment::Element) {
                             ElementType element = ElementType::Gem;
                             if (r.Enum(name, element)) c.elementType = element;
                         } else if (r.ok() && r.Has(name)) {
                             r.Fail(name, "only element items have an element type");
                         }
                     }),
    };
    return fields;
}

const ConfigFields<SurvivalRewardConfig>& SurvivalRewardFields() {
    using C = SurvivalRewardConfig;
    static const ConfigFields<C> fields = {
        F<C>::Enum("type", &C::type),
        F<C>::String("icon", &C::icon),
        F<C>::String("title", &C::title),
    };
    return fields;
}

}  // namespace

// Names a config file for messages, with the fixed prefix assets/config/ whatever the real assets
// root is.
std::string ConfigLoader::Label(std::string_view fileName) { return fmt::format("assets/config/{}", fileName); }

std::string ConfigLoader::MissingRootMessage(const std::string& label) {
    return fmt::format("{}: the assets folder was not found (looked beside the executable and in the working folder)",
                       label);
}

// Counts UTF-16 code units without converting the text. "é" is two bytes, C3 A9: the first adds 1
// and the second is skipped, giving 1. An emoji such as F0 9F 98 80 gives 2. The text is expected
// to be valid UTF-8, as the sequences are not checked.
int ConfigLoader::Utf16Length(std::string_view utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
    }
    return units;
}

ConfigResult<std::string> ConfigLoader::LoadText(std::string_view relativePath,
                                                 const std::filesystem::path& assetsRoot) {
    const std::string label = fmt::format("assets/{}", relativePath);
    // An empty root means that no assets folder was found, so the message says that instead of
    // complaining about a single file.
    if (assetsRoot.empty()) return ConfigResult<std::string>::Failure(MissingRootMessage(label));
    std::string text;
    std::string error;
    if (!JsonFile::ReadText(assetsRoot / std::filesystem::path(relativePath), label, text, error))
        return ConfigResult<std::string>::Failure(error);
    return ConfigResult<std::string>::Success(std::move(text));
}

// The callback adds rules that one record cannot check alone: duplicates are caught as entries are
// read, gaps only after the last one.
template <>
ConfigResult<AudioConfigs> ConfigLoader::FromJson<AudioConfigs>(const json& document) {
    using Result = ConfigResult<AudioConfigs>;
    const std::string label = Label(AudioConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    AudioConfigs out;
    std::map<AudioId, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        AudioConfig c;
        // A record that failed to read is left at once, so the checks below see complete values
        // only.
        if (!ReadFields<AudioConfig>(r, AudioFields(), c)) return;
        if (c.volumeMax < c.volumeMin) r.Fail("volumeMax", "must not be below volumeMin");
        if (c.pitchMax < c.pitchMin) r.Fail("pitchMax", "must not be below pitchMin");
        // emplace does not replace an existing key, so it->second is still the index of the
        // earlier entry, which the message points to.
        if (auto [it, fresh] = seen.emplace(c.audioId, index); !fresh)
            r.Fail("audioId", fmt::format("{} appears twice (entry {} has it too)", EnumName(c.audioId), it->second));
        // A record that failed a check above may still be appended. That does no harm, because the
        // error makes the whole result a failure and out is dropped.
        out.configs.push_back(std::move(c));
    });
    // Must come before the search for gaps: after an early stop, seen holds only part of the file
    // and the loop would blame sounds that are there.
    if (!error.empty()) return Result::Failure(error);
    // Together with the duplicate check, this leaves exactly one record for each entry of
    // EnumTraits<AudioId>.
    for (const auto& entry : EnumTraits<AudioId>::entries) {
        if (!seen.contains(entry.value))
            return Result::Failure(fmt::format("{}: field configs: no entry for the sound {}", label, entry.name));
    }
    return Result::Success(std::move(out));
}

template <>
ConfigResult<ColorThemeConfigs> ConfigLoader::FromJson<ColorThemeConfigs>(const json& document) {
    using Result = ConfigResult<ColorThemeConfigs>;
    const std::string label = Label(ColorThemeConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs", "pvpColorsConfig"})) return Result::Failure(error);
    ColorThemeConfigs out;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t) {
        ColorThemeConfig c;
        // The result of ReadFields is not needed here, since no check follows it; ReadEntries sees
        // the error and stops.
        ReadFields<ColorThemeConfig>(r, ColorThemeFields(), c);
        out.configs.push_back(std::move(c));
    });
    // The second array shares the error string, so a problem in the first must end the load before
    // it is read.
    if (!error.empty()) return Result::Failure(error);
    ReadEntries(document, label, "pvpColorsConfig", error, [&](ConfigReader& r, std::size_t) {
        PvpColorsConfig c;
        ReadFields<PvpColorsConfig>(r, PvpColorsFields(), c);
        out.pvpColorsConfig.push_back(std::move(c));
    });
    if (!error.empty()) return Result::Failure(error);
    // Themes are picked by position, so their order in the file matters too: index 14 exists only
    // in a list of 15 or more. The themes are checked first, and the colour sets only if there are
    // enough of them.
    if (!RequireEntries(document, label, "configs", ColorThemeConfigs::kMinThemes,
                        "themes (the event arenas use the themes at indices 11 and 14)", error) ||
        !RequireEntries(document, label, "pvpColorsConfig", 1, "colour set", error))
        return Result::Failure(error);
    return Result::Success(std::move(out));
}

template <>
ConfigResult<CountryConfigs> ConfigLoader::FromJson<CountryConfigs>(const json& document) {
    using Result = ConfigResult<CountryConfigs>;
    const std::string label = Label(CountryConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    CountryConfigs out;
    std::map<std::string, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        CountryConfig c;
        if (!ReadFields<CountryConfig>(r, CountryFields(), c)) return;
        // The lower-case code is the key, so "DE" and "de" count as the same country, while the
        // message shows the code as written.
        if (auto [it, fresh] = seen.emplace(Lower(c.isoCode), index); !fresh)
            r.Fail("isoCode", fmt::format("{} appears twice (entry {} has it too)", c.isoCode, it->second));
        out.configs.push_back(std::move(c));
    });
    if (!error.empty() || !RequireEntries(document, label, "configs", 1, "country", error))
        return Result::Failure(error);
    return Result::Success(std::move(out));
}

template <>
ConfigResult<EventPrizeConfigs> ConfigLoader::FromJson<EventPrizeConfigs>(const json& document) {
    using Result = ConfigResult<EventPrizeConfigs>;
    const std::string label = Label(EventPrizeConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs", "itemsIds"})) return Result::Failure(error);
    EventPrizeConfigs out;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t) {
        EventPrizeConfig c;
        ReadFields<EventPrizeConfig>(r, EventPrizeFields(), c);
        out.configs.push_back(c);
    });
    if (!error.empty() || !RequireEntries(document, label, "configs", 1, "prize set", error))
        return Result::Failure(error);
    // The ids are plain strings, so ReadEntries, which insists on objects, cannot read them. Their
    // order is kept, and an empty list is accepted. Whether an id names a real shop item is left
    // to CheckReferences, because the items come from another file.
    const json& ids = document.at("itemsIds");
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string where = EntryWhere(label, "itemsIds", i);
        if (!ids[i].is_string() || ids[i].get_ref<const std::string&>().empty())
            return Result::Failure(fmt::format("{}: expected an item id such as \"body_28\"", where));
        const std::string& id = ids[i].get_ref<const std::string&>();
        if (auto [it, fresh] = seen.emplace(id, i); !fresh)
            return Result::Failure(fmt::format("{}: {} appears twice (entry {} has it too)", where, id, it->second));
        out.itemsIds.push_back(id);
    }
    return Result::Success(std::move(out));
}

template <>
ConfigResult<LocalizationConfigs> ConfigLoader::FromJson<LocalizationConfigs>(const json& document) {
    using Result = ConfigResult<LocalizationConfigs>;
    const std::string label = Label(LocalizationConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    LocalizationConfigs out;
    std::map<std::string, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        LocalizationConfig c;
        if (!ReadFields<LocalizationConfig>(r, LocalizationFields(), c)) return;
        // Only the first of two equal codes could ever be chosen.
        if (auto [it, fresh] = seen.emplace(Lower(c.locale), index); !fresh)
            r.Fail("locale", fmt::format("{} appears twice (entry {} has it too)", c.locale, it->second));
        out.configs.push_back(std::move(c));
    });
    if (!error.empty() || !RequireEntries(document, label, "configs", 1, "locale", error))
        return Result::Failure(error);
    return Result::Success(std::move(out));
}

template <>
ConfigResult<MissionConfigs> ConfigLoader::FromJson<MissionConfigs>(const json& document) {
    using Result = ConfigResult<MissionConfigs>;
    const std::string label = Label(MissionConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    MissionConfigs out;
    std::map<std::string, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        MissionConfig c;
        if (!ReadFields<MissionConfig>(r, MissionFields(), c)) return;
        // Ids are compared exactly here, so two that differ only in case are two missions.
        if (auto [it, fresh] = seen.emplace(c.id, index); !fresh)
            r.Fail("id", fmt::format("{} appears twice (entry {} has it too)", c.id, it->second));
        out.configs.push_back(std::move(c));
    });
    if (!error.empty()) return Result::Failure(error);
    for (std::string_view id : MissionConfigs::kRequiredIds) {
        // The map is keyed by std::string with the default ordering, which cannot look up a
        // string_view, hence the copy.
        if (!seen.contains(std::string(id)))
            return Result::Failure(fmt::format(
                "{}: field configs: the mission {} is missing (the default mission set needs it)", label, id));
    }
    return Result::Success(std::move(out));
}

template <>
ConfigResult<ShopItemConfigs> ConfigLoader::FromJson<ShopItemConfigs>(const json& document) {
    using Result = ConfigResult<ShopItemConfigs>;
    const std::string label = Label(ShopItemConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    ShopItemConfigs out;
    std::map<std::string, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        ShopItemConfig c;
        if (!ReadFields<ShopItemConfig>(r, ShopItemFields(), c)) return;
        // The number is not a field of the file. It is derived from the id once the department is
        // known: with the word "body", the id "body_12" gives 12, and an id that uses another
        // department's word gives 0 and fails.
        const std::string_view word = ShopItemConfigs::DepartmentWord(c.department);
        c.number = ItemNumber(c.id, word);
        if (c.number == 0)
            r.Fail("id", fmt::format("expected \"{}_<number>\" for an item of the {} department, not \"{}\"", word,
                                     EnumName(c.department), c.id));
        // The duplicate message is held back when the id has already been refused above. Since a
        // number has only one spelling, unique ids also mean unique numbers within a department.
        if (auto [it, fresh] = seen.emplace(c.id, index); !fresh && r.ok())
            r.Fail("id", fmt::format("{} appears twice (entry {} has it too)", c.id, it->second));
        out.configs.push_back(std::move(c));
    });
    if (!error.empty() || !RequireEntries(document, label, "configs", 1, "item", error)) return Result::Failure(error);
    return Result::Success(std::move(out));
}

template <>
ConfigResult<SurvivalRewardConfigs> ConfigLoader::FromJson<SurvivalRewardConfigs>(const json& document) {
    using Result = ConfigResult<SurvivalRewardConfigs>;
    const std::string label = Label(SurvivalRewardConfigs::kFileName);
    std::string error;
    if (!ReadTop(document, label, error, {"configs"})) return Result::Failure(error);
    SurvivalRewardConfigs out;
    std::map<SurvivalRewardType, std::size_t> seen;
    ReadEntries(document, label, "configs", error, [&](ConfigReader& r, std::size_t index) {
        SurvivalRewardConfig c;
        if (!ReadFields<SurvivalRewardConfig>(r, SurvivalRewardFields(), c)) return;
        // The choice screen shows the first record of a type; a second one would never show.
        if (auto [it, fresh] = seen.emplace(c.type, index); !fresh)
            r.Fail("type", fmt::format("{} appears twice (entry {} has it too)", EnumName(c.type), it->second));
        out.configs.push_back(std::move(c));
    });
    // At least one reward is needed, but a type without a record is not an error here.
    if (!error.empty() || !RequireEntries(document, label, "configs", 1, "reward", error))
        return Result::Failure(error);
    return Result::Success(std::move(out));
}

// Returns the first problem found, or an empty string when all is well. The shop items, the prize
// ids and the player names must be loaded already.
std::string ConfigLoader::CheckReferences(const GameConfigs& configs) {
    const auto& ids = configs.eventPrizeConfigs.itemsIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (configs.shopItemConfigs.Find(ids[i]) == nullptr)
            return fmt::format("{}: unknown item id {} (no such item in {})",
                               EntryWhere(Label(EventPrizeConfigs::kFileName), "itemsIds", i), ids[i],
                               Label(ShopItemConfigs::kFileName));
    }
    int shortNames = 0;
    std::string_view names = configs.playerNames;
    // Walks the text line by line without copying it. When no newline is left, end is npos: substr
    // then takes the rest, and names becomes empty, which ends the loop.
    while (!names.empty()) {
        const auto end = names.find('\n');
        const std::string_view line = names.substr(0, end);
        // Empty lines do not count, and longer names are skipped rather than refused; what matters
        // is that enough short ones remain. "Ann", an empty line and "Bob" add 2 if three
        // characters are within the limit.
        if (!line.empty() && Utf16Length(line) <= GameConfigs::kMaxPlayerNameLength) ++shortNames;
        names = end == std::string_view::npos ? std::string_view{} : names.substr(end + 1);
    }
    if (shortNames < GameConfigs::kMinShortPlayerNames)
        return fmt::format(
            "assets/{}: needs at least {} names of at most {} characters (the PvP leaderboard shows "
            "that many rivals), found {}",
            GameConfigs::kPlayerNamesFile, GameConfigs::kMinShortPlayerNames, GameConfigs::kMaxPlayerNameLength,
            shortNames);
    return {};
}

// Returns either a complete set of configs or one message, never a partly filled set.
ConfigResult<GameConfigs> ConfigLoader::LoadAll(const std::filesystem::path& assetsRoot) {
    using Result = ConfigResult<GameConfigs>;
    GameConfigs all;
    std::string error;
    // Moves a loaded value into its slot, or keeps the first error and ignores what follows. The
    // argument is evaluated before the call, so later files are still read after a failure, but
    // their results are dropped. The order of the calls therefore decides which problem is
    // reported.
    auto take = [&](auto result, auto& slot) {
        if (!error.empty()) return;
        if (!result) {
            error = result.error();
            return;
        }
        slot = std::move(result).value();
    };
    take(Load<AudioConfigs>(assetsRoot), all.audioConfigs);
    take(Load<ColorThemeConfigs>(assetsRoot), all.colorThemeConfigs);
    take(Load<CountryConfigs>(assetsRoot), all.countryConfigs);
    take(Load<EventPrizeConfigs>(assetsRoot), all.eventPrizeConfigs);
    take(Load<LocalizationConfigs>(assetsRoot), all.localizationConfigs);
    take(Load<MissionConfigs>(assetsRoot), all.missionConfigs);
    take(Load<ShopItemConfigs>(assetsRoot), all.shopItemConfigs);
    take(Load<SurvivalRewardConfigs>(assetsRoot), all.survivalRewardConfigs);
    take(LoadText(GameConfigs::kPlayerNamesFile, assetsRoot), all.playerNames);
    // Runs only when every load succeeded; otherwise an empty shop list would make good prize ids
    // look unknown.
    if (error.empty()) error = CheckReferences(all);
    if (!error.empty()) return Result::Failure(error);
    return Result::Success(std::move(all));
}

}  // namespace kestrel
