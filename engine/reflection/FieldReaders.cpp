/*
 * Checks JSON values and converts them to C++ values, and turns authored method calls into
 * functions that can be invoked later. The readers build on one another: vectors and quaternions
 * go through the float reader, which goes through the double one, so a wrong kind is caught in one
 * place. References to objects of the same file take two steps, because the object may not exist
 * yet: the id is copied or parsed while the JSON is read, and looked up through the LoadContext in
 * a later step. Calls follow the same path, from ParseCall to BindCall.
 */
#include "engine/reflection/FieldReaders.h"

#include "engine/reflection/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

// Names only the kind of the value, never its content, so a message stays short however large the
// value is. The default covers the library's remaining kinds, binary and discarded.
std::string DescribeJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unreadable value";
    }
}

// Only the JSON literals true and false pass; 0 and 1 are numbers and are refused.
void ReadValue(bool& out, const Json& j, LoadContext&) {
    if (!j.is_boolean())
        throw FieldError("expected true or false, got " + DescribeJson(j));
    out = j.get<bool>();
}

void ReadValue(int& out, const Json& j, LoadContext&) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw FieldError("number " + j.dump() + " is out of range");
        out = static_cast<int>(v);
        return;
    }
    if (j.is_number_unsigned())
        throw FieldError("number " + j.dump() + " is out of range");
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A number written with a decimal point is accepted when it has no fraction: 3.0 gives 3,
        // while 2.5 falls through to the error. The size is tested before the cast because
        // converting a double that does not fit an int is undefined.
        if (std::floor(d) == d && std::abs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return;
        }
    }
    throw FieldError("expected a whole number, got " + (j.is_number() ? j.dump() : DescribeJson(j)));
}

void ReadValue(double& out, const Json& j, LoadContext&) {
    if (!j.is_number())
        throw FieldError("expected a number, got " + DescribeJson(j));
    out = j.get<double>();
}

void ReadValue(float& out, const Json& j, LoadContext& ctx) {
    double d = 0.0;
    ReadValue(d, j, ctx);
    out = static_cast<float>(d);
}

void ReadValue(std::string& out, const Json& j, LoadContext&) {
    if (!j.is_string())
        throw FieldError("expected a string, got " + DescribeJson(j));
    out = j.get<std::string>();
}

namespace {
// Elements are written to out as they are read, so a bad element leaves the earlier ones changed:
// [1, "a"] sets out[0] to 1 and then throws.
template <int N, class V>
void ReadNumbers(V& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N)
        throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + DescribeJson(j));
    for (int i = 0; i < N; ++i) {
        float f = 0;
        ReadValue(f, j[static_cast<std::size_t>(i)], ctx);
        out[i] = f;
    }
}
} // namespace

void ReadValue(glm::vec2& out, const Json& j, LoadContext& ctx) { ReadNumbers<2>(out, j, ctx); }
void ReadValue(glm::vec3& out, const Json& j, LoadContext& ctx) { ReadNumbers<3>(out, j, ctx); }
void ReadValue(glm::vec4& out, const Json& j, LoadContext& ctx) { ReadNumbers<4>(out, j, ctx); }

void ReadValue(glm::quat& out, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) { // Euler angles in degrees
        glm::vec3 e;
        ReadNumbers<3>(e, j, ctx);
        // glm builds a quaternion from Euler angles in radians, hence the conversion.
        out = glm::quat(glm::radians(e));
        return;
    }
    glm::vec4 v;
    ReadNumbers<4>(v, j, ctx);
    // The array ends with w but glm's constructor takes it first. Normalising lets the data hold
    // rounded or unscaled values: [0, 0, 0, 2] becomes w = 1, no rotation.
    out = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

// The library counts unsigned numbers as integers too, so the two cases are kept apart: unsigned
// values are compared as uint64_t, where a huge one cannot wrap to a negative number. Unlike the
// int reader, this refuses 3.0.
int ReadLocalId(const Json& j) {
    if (j.is_number_unsigned() && j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(j.get<uint64_t>());
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const auto v = j.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    throw FieldError("expected a local id (a whole number), got " + (j.is_number() ? j.dump() : DescribeJson(j)));
}

namespace reflection_detail {

bool IsNull(const Json& j) { return j.is_null(); }
bool IsString(const Json& j) { return j.is_string(); }
bool IsInteger(const Json& j) { return j.is_number_integer(); }
bool IsArray(const Json& j) { return j.is_array(); }
bool IsObject(const Json& j) { return j.is_object(); }
std::size_t Size(const Json& j) { return j.size(); }
// The library does not check the index here, so it must be below Size(j).
const Json& At(const Json& j, std::size_t index) { return j[index]; }
// On anything but a string the library throws its own exception, not a FieldError, so callers test
// IsString first.
std::string GetString(const Json& j) { return j.get<std::string>(); }

std::string OutOfRange(double value, double low, double high) {
    const auto text = [](double v) {
        char buffer[32];
        // %g keeps six significant digits, so 1234567 shows as 1.23457e+06, and its longest result
        // fits the buffer easily.
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    return text(value) + " is outside the range " + text(low) + " to " + text(high) + "; the default is used";
}

std::string TooLong(std::size_t length, std::size_t maxLength) {
    return "the text has " + std::to_string(length) + " bytes, more than the " + std::to_string(maxLength) +
           " allowed; the default is used";
}

// A value that is not an id is recorded rather than reported; the error comes from
// FindLocalOrThrow, which quotes the text saved here.
LocalIdValue CopyLocalId(const Json& j) {
    LocalIdValue value;
    value.text = j.dump();
    try {
        value.id = ReadLocalId(j);
        value.isId = true;
    } catch (const FieldError&) {
        value.isId = false;
    }
    return value;
}

Object* FindLocalOrThrow(LoadContext& ctx, const LocalIdValue& value) {
    if (!value.isId)
        throw FieldError("expected a local id (a whole number), got " + value.text);
    const int id = value.id;
    Object* found = ctx.FindLocal(id);
    if (!found)
        throw FieldError("no object with local id " + std::to_string(id) + " in this file");
    return found;
}

// Callers dereference the result at once, so an unregistered type has to end here as an error and
// not as null.
const TypeInfo* RecordTypeOrThrow(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info)
        throw FieldError(std::string("record type ") + type.name() + " is not registered");
    return info;
}

// Walks the keys of the JSON, not the fields of the type: a field that is not mentioned keeps its
// value, and an unknown key is an error. The record must really be of the given type, since the
// field readers receive it as a bare pointer. The first failure stops the loop, with earlier
// fields already written.
void ReadRecordFields(void* record, const TypeInfo& type, const Json& j, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field)
            throw FieldError("'" + it.key() + "' is not a field of " + type.Name());
        try {
            field->read(record, it.value(), ctx);
        } catch (const FieldError& e) {
            // Each level puts its key in front, so an error in a nested record reads as a path:
            // 'outer': 'inner': message.
            throw FieldError("'" + it.key() + "': " + e.what());
        }
    }
}

// Checks the shape of a call and resolves asset paths at once, but only notes local ids. Whether
// the method exists and accepts the argument is left to BindCall, which knows the target's type.
AuthoredCall ParseCall(const Json& j, LoadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected a call {\"target\": ..., \"method\": ...}, got " + DescribeJson(j));
    AuthoredCall authored;
    auto target = j.find("target");
    auto method = j.find("method");
    if (target == j.end() || method == j.end() || !method->is_string())
        throw FieldError("a call needs a \"target\" and a \"method\" name");
    authored.method = method->get<std::string>();
    if (target->is_number_integer())
        authored.localTarget = ReadLocalId(*target);
    else if (target->is_string())
        authored.assetTarget = Handle<Object>(ctx.ResolveObject(target->get<std::string>()));
    else
        throw FieldError("a call's target is a local id or an asset path, got " + DescribeJson(*target));
    // Leaving the key out means no argument; an explicit null reaches the default case and is
    // refused.
    if (auto arg = j.find("argument"); arg != j.end()) {
        switch (arg->type()) {
        case Json::value_t::boolean: authored.argument = arg->get<bool>(); break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            int value = 0;
            ReadValue(value, *arg, ctx); // range-checked
            authored.argument = value;
            break;
        }
        // 2.0 stays a float even if the method wants an int, and BindCall then refuses it; only
        // the opposite conversion is made there.
        case Json::value_t::number_float: authored.argument = arg->get<float>(); break;
        case Json::value_t::string: authored.argument = arg->get<std::string>(); break;
        case Json::value_t::object: {
            // {"asset": "path"} or {"local": id}: an object argument
            if (auto a = arg->find("asset"); a != arg->end() && a->is_string())
                authored.argument = Handle<Object>(ctx.ResolveObject(a->get<std::string>()));
            else if (auto l = arg->find("local"); l != arg->end() && l->is_number_integer()) {
                // Found when the call is bound, once the whole file is built: the object may
                // come later in the file than the call naming it.
                authored.localArgument = ReadLocalId(*l);
                // An empty handle marks the argument's kind as Object until BindCall puts the
                // found object in its place.
                authored.argument = Handle<Object>();
            }
            else
                throw FieldError("an object argument is {\"asset\": path} or {\"local\": id}");
            break;
        }
        case Json::value_t::array:
            // Two numbers make a vector. Any other length falls through to the error, which adds
            // the count: [1, 2, 3] is reported as an array of 3 values.
            if (arg->size() == 2) {
                glm::vec2 v;
                ReadValue(v, *arg, ctx);
                authored.argument = v;
                break;
            }
            [[fallthrough]];
        default: // described, not dumped: the value may be large or deeply nested
            throw FieldError("unsupported call argument: " + DescribeJson(*arg) +
                             (arg->is_array() ? " of " + std::to_string(arg->size()) + " values" : std::string()));
        }
    }
    return authored;
}

// Must run once the file's objects are built, because it looks up local ids. All checks happen
// here, so a mismatch is reported on loading and not when the signal fires. An authored argument
// takes precedence over the value the signal passes.
std::function<void(const Argument&)> BindCall(const AuthoredCall& authored, Handle<Object>& targetOut, ArgumentKind signalArgument,
                                              LoadContext& ctx) {
    Object* target = authored.assetTarget.Get();
    if (!target) {
        target = ctx.FindLocal(authored.localTarget);
        if (!target)
            throw FieldError("call target: no object with local id " + std::to_string(authored.localTarget));
    }
    const TypeInfo* type = TypeRegistry::FindFor(*target);
    if (!type)
        throw FieldError("call target '" + target->GetName() + "' is of a type the engine does not know");
    const EntryPointInfo* entry = type->FindEntryPoint(authored.method);
    if (!entry)
        throw FieldError("'" + authored.method + "' is not an entry point of " + type->Name());
    targetOut = Handle<Object>(target);

    Argument fixed = authored.argument;
    if (authored.localArgument != 0) {
        Object* argument = ctx.FindLocal(authored.localArgument);
        if (!argument)
            throw FieldError("call argument: no object with local id " + std::to_string(authored.localArgument));
        fixed = Handle<Object>(argument);
    }
    const ArgumentKind given = KindOf(fixed);
    // Authors may write 1 for a float parameter. This changes fixed but not given, which is why
    // the later test asks for the kind of fixed again.
    if (entry->argument == ArgumentKind::Float && given == ArgumentKind::Int)
        fixed = static_cast<float>(std::get<int>(fixed));
    const ArgumentKind wanted = entry->argument;
    // The returned functions keep this plain pointer, so the type's entry points must outlive
    // them. The target is kept as a handle, asked again at each call, and the call is skipped when
    // it yields null.
    const EntryPointInfo* e = entry;
    Handle<Object> t(target);
    // A method without parameters can be bound to a signal of any kind; the signal's value is
    // dropped.
    if (wanted == ArgumentKind::None) {
        if (given != ArgumentKind::None)
            throw FieldError("'" + authored.method + "' takes no argument");
        return [e, t](const Argument&) {
            if (Object* o = t.Get())
                e->invoke(*o, Argument{});
        };
    }
    if (KindOf(fixed) == wanted)
        return [e, t, fixed](const Argument&) {
            if (Object* o = t.Get())
                e->invoke(*o, fixed);
        };
    // With nothing authored, the signal's own value is passed on. The kinds must match exactly: an
    // int signal does not bind to a float method, as the conversion above covers authored values
    // only.
    if (given == ArgumentKind::None && signalArgument == wanted)
        return [e, t](const Argument& dynamic) {
            if (Object* o = t.Get())
                e->invoke(*o, dynamic);
        };
    throw FieldError("'" + authored.method + "' takes " + ArgumentKindName(wanted) + ", the call gives " +
                     ArgumentKindName(given == ArgumentKind::None ? signalArgument : given));
}

} // namespace reflection_detail
} // namespace engine
