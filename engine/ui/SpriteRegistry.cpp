/*
 * Stores sprite descriptions by id and repairs bad values on the way in, so that lookups can hand
 * them out unchecked. Register is the single place that writes the map; RegisterAll feeds it
 * record by record, and each accepted write raises the revision. Get falls back to a default
 * description where Find returns null.
 */
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace kestrel {

SpriteRegistry& SpriteRegistry::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "SpriteRegistry needs a live Engine");
    return engine->Module<SpriteRegistry>();
}

void SpriteRegistry::Register(const std::string& id, SpriteDesc desc) {
    if (id.empty()) {
        Log::Error("Sprite registration without an id was ignored");
        return;
    }
    // Written as negated comparisons so that NaN, which fails every comparison, is caught as well
    // as zero and negative sizes.
    if (!(desc.nativeSize.x > 0.0f) || !(desc.nativeSize.y > 0.0f) || !std::isfinite(desc.nativeSize.x) ||
        !std::isfinite(desc.nativeSize.y)) {
        Log::Warning("Sprite '{}' has no usable native size; using 100 x 100", id);
        desc.nativeSize = Vec2(100.0f);
    }
    if (desc.shape == SpriteShape::Polygon && desc.polygon.size() < 3) {
        Log::Warning("Sprite '{}' is a polygon with fewer than three corners; drawing a rectangle", id);
        desc.shape = SpriteShape::Rect;
    }
    if (desc.shape == SpriteShape::Star && desc.points < 3) desc.points = 3;
    // Clamping alone would let NaN through, so a non-finite ratio becomes 0.5 first; 1.7 becomes
    // 1.0.
    desc.innerRatio = std::clamp(std::isfinite(desc.innerRatio) ? desc.innerRatio : 0.5f, 0.0f, 1.0f);
    // Replacing an id overwrites the same map element, so a pointer from an earlier Find sees the
    // new description.
    sprites_[id] = std::move(desc);
    reported_.erase(id);
    ++revision_;
}

void SpriteRegistry::RegisterAll(std::span<const SpriteRecord> records, bool keepExisting) {
    for (const SpriteRecord& record : records) {
        if (keepExisting && Has(record.id)) continue;
        Register(record.id, record.desc);
    }
}

bool SpriteRegistry::Has(const std::string& id) const { return sprites_.count(id) != 0; }

const SpriteDesc* SpriteRegistry::Find(const std::string& id) const {
    const auto it = sprites_.find(id);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteDesc& SpriteRegistry::Get(const std::string& id) const {
    if (const SpriteDesc* d = Find(id)) return *d;
    // The insert succeeds just the first time, which limits the warning to one per id; an empty id
    // gets the fallback silently.
    if (!id.empty() && reported_.insert(id).second) {
        Log::Warning("Unknown sprite '{}'; drawing a white rectangle", id);
    }
    return fallback_;
}

std::vector<std::string> SpriteRegistry::ids() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [id, desc] : sprites_) out.push_back(id);
    // Map order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kestrel
