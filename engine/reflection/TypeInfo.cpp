/*
 * Searches a type's description and then its bases by following base_ until it is null. The
 * nearest declaration wins, so a type's own field or entry point hides one of the same name in a
 * base.
 */
#include "engine/reflection/TypeInfo.h"

#include "engine/core/Object.h"

namespace engine {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None: return "none";
    case ArgumentKind::Bool: return "bool";
    case ArgumentKind::Int: return "int";
    case ArgumentKind::Float: return "float";
    case ArgumentKind::String: return "string";
    case ArgumentKind::Vector2: return "vector2";
    case ArgumentKind::Object: return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

TypeInfo::TypeInfo(std::string name, std::type_index type, TypeKind kind) : name_(std::move(name)), type_(type), kind_(kind) {}

// Types are compared by address, so a type must have one TypeInfo that stays where it is.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other)
            return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name)
                return &f;
    return nullptr;
}

const EntryPointInfo* TypeInfo::FindEntryPoint(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const EntryPointInfo& e : t->entries_)
            if (e.name == name)
                return &e;
    return nullptr;
}

// Growing the vector may move its elements, so pointers from FindField do not outlast a later
// AddField.
void TypeInfo::AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
void TypeInfo::AddEntryPoint(EntryPointInfo entry) { entries_.push_back(std::move(entry)); }

} // namespace engine
