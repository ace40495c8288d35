/*
 * Keeps the type descriptions in one process-wide set of tables: a deque owns them and two maps
 * point into it. Nothing here locks, so registration must not overlap with lookups.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/core/Object.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct Tables {
    std::deque<TypeInfo> types; // stable addresses
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on the first call, so registration does not depend on the order in which static objects
// are initialised.
Tables& TheTables() {
    static Tables tables;
    return tables;
}
} // namespace

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
    Tables& t = TheTables();
    // The name is copied here because it is moved into the map below.
    t.types.emplace_back(name, type, kind);
    TypeInfo* info = &t.types.back();
    t.byName[std::move(name)] = info;
    t.byType.emplace(type, info);
    return *info;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto& byType = TheTables().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = TheTables().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) { return FindMutable(type); }

// An object whose exact type is unregistered gives nullptr, even if a base of it is registered.
const TypeInfo* TypeRegistry::FindFor(const Object& object) { return Find(std::type_index(typeid(object))); }

} // namespace engine

namespace engine {
const TypeInfo* FindRegisteredType(std::type_index type) { return TypeRegistry::Find(type); }
} // namespace engine
