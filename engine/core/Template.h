#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace kestrel {

class Transform;

// A named factory: builds a fresh object tree under `parent` and returns its root component.
// Metadata the game reads before instantiating (an item id) sits beside the builder.
template <class T>
struct Template {
    std::string name;
    std::unordered_map<std::string, std::string> meta;
    std::function<T*(Transform* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    const std::string& Meta(const std::string& key) const {
        static const std::string empty;
        auto it = meta.find(key);
        return it == meta.end() ? empty : it->second;
    }
};

// Runs the builder inside a construction scope: Awake and OnEnable of the new objects run
// after the whole tree is built, before this returns.
template <class T>
T* Instantiate(const Template<T>& t, Transform* parent = nullptr) {
    if (!t.build) return nullptr;
    Engine::ConstructionScope scope;
    return t.build(parent);
}

// Templates by name, per engine.
class TemplateRegistry {
public:
    template <class T>
    void Register(Template<T> t) {
        const std::string key = t.name;
        entries_[key] = Entry{std::type_index(typeid(T)), std::make_shared<Template<T>>(std::move(t))};
    }
    template <class T>
    const Template<T>* Find(const std::string& name) const {
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return static_cast<const Template<T>*>(it->second.value.get());
    }
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace kestrel
