#pragma once
// What the engine knows of a stored type: its name, base, how to make one, its stored fields and
// its entry points (the public operations that editor data may call).
#include "engine/reflection/Argument.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class LoadContext;
class Object;

enum class TypeKind { Component, DataAsset, Record };

struct FieldInfo {
    std::string name;
    // Reads the field of `object` from its JSON value; throws FieldError on a bad value.
    std::function<void(void* object, const nlohmann::json& value, LoadContext& context)> read;
};

struct EntryPointInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Object& target, const Argument& argument)> invoke;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, TypeKind kind);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    TypeKind Kind() const { return kind_; }
    const TypeInfo* Base() const { return base_; }
    bool IsA(const TypeInfo& other) const; // this type or one of its bases

    // Fields and entry points of this type and its bases (the type's own first).
    const FieldInfo* FindField(std::string_view name) const;
    const EntryPointInfo* FindEntryPoint(std::string_view name) const;
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }

    std::unique_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }
    bool CanCreate() const { return static_cast<bool>(factory_); }

    // Filled by TypeBuilder.
    void SetBase(const TypeInfo* base) { base_ = base; }
    void SetFactory(std::function<std::unique_ptr<Object>()> f) { factory_ = std::move(f); }
    void AddField(FieldInfo field);
    void AddEntryPoint(EntryPointInfo entry);

private:
    std::string name_;
    std::type_index type_;
    TypeKind kind_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Object>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<EntryPointInfo> entries_;
};

} // namespace engine
