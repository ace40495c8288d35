#pragma once
// How a stored field's JSON value becomes its C++ value. One ReadValue overload per kind of field:
//   bool, int, float, double, text     JSON booleans, numbers and strings
//   glm::vec2/3/4, glm::quat           arrays of numbers ([x, y, z, w] for a quaternion)
//   enumerations                       an integer
//   Handle<asset type>                 the asset's path, or null
//   Handle<Entity>, Handle<component>  the local id of an object of the same file, or null
//   Signal<...>                        an array of persistent calls (see ReadSignalCall)
//   std::vector<T>                     an array of T
//   records                            an object of the record's stored fields
// Other capabilities add overloads for their own types beside them (asset references...).
// A bad value throws FieldError, which the loader reports against the field.
//
// Only the JSON library's declarations are included here: the templates below reach values
// through the few functions of reflection_detail, so that the many files declaring fields do not
// each compile the library's templates. Files that parse or build JSON include
// <nlohmann/json.hpp> themselves.
#include "engine/core/DataAsset.h"
#include "engine/core/Entity.h"
#include "engine/core/Signal.h"
#include "engine/reflection/Argument.h"
#include "engine/reflection/LoadContext.h"
#include "engine/reflection/TypeInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

namespace reflection_detail {
// What the templates need of a JSON value.
bool IsNull(const Json& j);
bool IsString(const Json& j);
bool IsInteger(const Json& j);
bool IsArray(const Json& j);
bool IsObject(const Json& j);
std::size_t Size(const Json& j);                   // of an array
const Json& At(const Json& j, std::size_t index); // of an array
std::string GetString(const Json& j);              // of a string
} // namespace reflection_detail

void ReadValue(bool& out, const Json& j, LoadContext& ctx);
void ReadValue(int& out, const Json& j, LoadContext& ctx);
void ReadValue(float& out, const Json& j, LoadContext& ctx);
void ReadValue(double& out, const Json& j, LoadContext& ctx);
void ReadValue(std::string& out, const Json& j, LoadContext& ctx);
void ReadValue(glm::vec2& out, const Json& j, LoadContext& ctx);
void ReadValue(glm::vec3& out, const Json& j, LoadContext& ctx);
void ReadValue(glm::vec4& out, const Json& j, LoadContext& ctx);
void ReadValue(glm::quat& out, const Json& j, LoadContext& ctx);
std::string DescribeJson(const Json& j); // "a string", "an array"... for messages
int ReadLocalId(const Json& j);          // a whole number that fits an int; FieldError otherwise

// The names of an enumeration's values, in value order (0, 1, ...), so that editor data can name
// them: specialise with `static constexpr const char* names[] = {...};`.
template <class E>
struct EnumNames {};

template <class E>
    requires std::is_enum_v<E>
void ReadValue(E& out, const Json& j, LoadContext& ctx) {
    if constexpr (requires { EnumNames<E>::names; }) {
        if (reflection_detail::IsString(j)) {
            const std::string name = reflection_detail::GetString(j);
            int index = 0;
            for (const char* candidate : EnumNames<E>::names) {
                if (name == candidate) {
                    out = static_cast<E>(index);
                    return;
                }
                ++index;
            }
            std::string known;
            for (const char* candidate : EnumNames<E>::names)
                known += known.empty() ? candidate : std::string(", ") + candidate;
            throw FieldError("'" + name + "' is not one of " + known);
        }
    }
    int value = 0;
    ReadValue(value, j, ctx);
    if constexpr (requires { EnumNames<E>::names; }) {
        if (value < 0 || value >= static_cast<int>(std::size(EnumNames<E>::names)))
            throw FieldError("value " + std::to_string(value) + " is out of range");
    }
    out = static_cast<E>(value);
}

namespace reflection_detail {
// A local id as written (a copy of the value, for a reference resolved once the file is built).
struct LocalIdValue {
    std::string text; // the value as written, for messages
    bool isId = false;
    int id = 0;
};
LocalIdValue CopyLocalId(const Json& j);                    // never throws
// "1e+09 is outside the range 1 to 1000; the default is used"
std::string OutOfRange(double value, double low, double high);
// "the text has 52428800 bytes, more than the 4000 allowed; the default is used"
std::string TooLong(std::size_t length, std::size_t maxLength);
Object* FindLocalOrThrow(LoadContext& ctx, const LocalIdValue& value); // FieldError when it is not one
const TypeInfo* RecordTypeOrThrow(std::type_index type);
void ReadRecordFields(void* record, const TypeInfo& type, const Json& j, LoadContext& ctx);

// A persistent call as authored: {"target": id or "asset/path", "method": "Name", "argument": v}.
struct AuthoredCall {
    Handle<Object> assetTarget;
    int localTarget = 0;
    std::string method;
    Argument argument;     // monostate: none given
    int localArgument = 0; // an object argument {"local": id}, found when the call is bound
};
AuthoredCall ParseCall(const Json& j, LoadContext& ctx);
// Binds the call to its entry point; `signalArgument` is the kind of value the signal passes.
std::function<void(const Argument&)> BindCall(const AuthoredCall& authored, Handle<Object>& targetOut,
                                              ArgumentKind signalArgument, LoadContext& ctx);

inline Argument ToArgument() { return {}; }
inline Argument ToArgument(bool v) { return v; }
inline Argument ToArgument(int v) { return v; }
inline Argument ToArgument(float v) { return v; }
inline Argument ToArgument(const std::string& v) { return v; }
inline Argument ToArgument(const glm::vec2& v) { return v; }
template <class T>
Argument ToArgument(const Handle<T>& h) {
    return Handle<Object>(h);
}
template <class T>
ArgumentKind KindOfType() {
    if constexpr (std::is_same_v<T, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return ArgumentKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ArgumentKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return ArgumentKind::String;
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return ArgumentKind::Vector2;
    else
        return ArgumentKind::Object;
}
} // namespace reflection_detail

template <class T>
void ReadValue(Handle<T>& out, const Json& j, LoadContext& ctx) {
    if (reflection_detail::IsNull(j)) {
        out = nullptr;
        return;
    }
    if constexpr (!std::is_base_of_v<Entity, T> && !std::is_base_of_v<Component, T>) {
        // An asset by its path, or an object inside one by "path#name".
        if (!reflection_detail::IsString(j))
            throw FieldError("expected an asset path, got " + DescribeJson(j));
        const std::string path = reflection_detail::GetString(j);
        T* typed = dynamic_cast<T*>(ctx.ResolveObject(path));
        if (!typed)
            throw FieldError("asset '" + path + "' is not of the field's type");
        out = Handle<T>(typed);
    } else {
        if (!reflection_detail::IsInteger(j))
            throw FieldError("expected the local id of an object, got " + DescribeJson(j));
        Handle<T>* field = &out;
        ctx.Defer("", [field, value = reflection_detail::CopyLocalId(j), &ctx] {
            Object* found = reflection_detail::FindLocalOrThrow(ctx, value);
            T* typed = dynamic_cast<T*>(found);
            if (!typed)
                throw FieldError("local id " + value.text + " is not of the field's type");
            *field = Handle<T>(typed);
        });
    }
}

template <class T>
void ReadValue(std::vector<T>& out, const Json& j, LoadContext& ctx) {
    if (!reflection_detail::IsArray(j))
        throw FieldError("expected an array, got " + DescribeJson(j));
    const std::size_t size = reflection_detail::Size(j);
    out.clear();
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        out.emplace_back();
        try {
            ReadValue(out.back(), reflection_detail::At(j, i), ctx);
        } catch (const FieldError& e) {
            throw FieldError("element " + std::to_string(i) + ": " + e.what());
        }
    }
}

// Plain stored records: types with a static Reflect, or types registered with a reflect function
// elsewhere that say so by specialising StoredRecord (before their fields are declared).
template <class R>
struct StoredRecord : std::false_type {};

template <class R>
    requires(std::is_class_v<R> && !std::is_base_of_v<Object, R> && (requires { R::Reflect; } || StoredRecord<R>::value))
void ReadValue(R& out, const Json& j, LoadContext& ctx) {
    if (!reflection_detail::IsObject(j))
        throw FieldError("expected an object, got " + DescribeJson(j));
    reflection_detail::ReadRecordFields(&out, *reflection_detail::RecordTypeOrThrow(std::type_index(typeid(R))), j, ctx);
}

template <class... Args>
void ReadValue(Signal<Args...>& out, const Json& j, LoadContext& ctx) {
    if (!reflection_detail::IsArray(j))
        throw FieldError("expected an array of calls, got " + DescribeJson(j));
    ArgumentKind kind = ArgumentKind::None;
    if constexpr (sizeof...(Args) == 1)
        kind = (reflection_detail::KindOfType<std::decay_t<Args>>(), ...);
    const std::size_t size = reflection_detail::Size(j);
    for (std::size_t i = 0; i < size; ++i) {
        reflection_detail::AuthoredCall authored;
        try {
            authored = reflection_detail::ParseCall(reflection_detail::At(j, i), ctx);
        } catch (const FieldError& e) {
            ctx.Error(ctx.Field(), "call " + std::to_string(i) + ": " + e.what()); // the others still load
            continue;
        }
        Signal<Args...>* signal = &out;
        ctx.Defer("", [signal, authored, kind, &ctx] {
            typename Signal<Args...>::PersistentCall persistent;
            auto bound = reflection_detail::BindCall(authored, persistent.target, kind, ctx);
            persistent.entryPoint = authored.method;
            persistent.call = [bound](const Args&... args) { bound(reflection_detail::ToArgument(args...)); };
            signal->AddPersistentCall(std::move(persistent));
        });
    }
}

} // namespace engine
