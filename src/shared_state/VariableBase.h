#pragma once
// Observable variables: data assets holding one value and the callbacks to call when it is set.
//
//   BoolVariable* arMode = ...;                        // an asset shared by many components
//   arMode->Register(engine::Callback<bool>(this, &Panel::OnArMode), VariableBase::kDeriveKey);
//   arMode->SetValue(true);                            // calls OnArMode(true) before returning
//   arMode->Deregister(engine::Callback<bool>(this, &Panel::OnArMode));
//
// VariableBase is the part that works without knowing the value type: raising, the untyped
// (std::any) callbacks, resetting, and GetValue<To>(), the value converted as ValueConversion
// describes. Variable<T> holds the value and the registry; the concrete kinds are BoolVariable,
// FloatVariable, StringVariable, AssetVariable and EntityVariable.
//
// Main loop only; callbacks run synchronously inside the call that set or raised the variable.
#include "src/shared_state/ValueConversion.h"

#include "engine/core/Callback.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>

using ObjectCallback = engine::Callback<std::any>; // a callback taking the value boxed

class VariableBase : public engine::DataAsset {
public:
    static constexpr int32_t kDeriveKey = -1; // as a registration key: derive it from the callback

    virtual void Raise() = 0; // calls every registered callback with the run-time value

    // The run-time value converted to To: bool, float, double, a standard integer type,
    // std::string, std::any (the root object type) or engine::Handle<X> for a reference variable
    // whose value is exactly an X. Errors as ValueConversion describes.
    template <class To> To GetValue() const;

    // Registers a wrapper that passes the value on to `action` boxed in a std::any, under the
    // key derived from `action` itself; false when that key is already registered.
    virtual bool ImplicitRegister(const ObjectCallback& action) = 0;
    virtual bool ImplicitDeregister(const ObjectCallback& action) = 0; // false when absent
    virtual void ResetValue(bool alsoRaise) = 0; // the run-time value back to the initial value

protected:
    explicit VariableBase(std::string name) : DataAsset(std::move(name)) {}
    virtual VariableValue ConversionSource() const = 0; // the run-time value, untyped

private:
    template <class H> struct HandleTarget { using type = void; };
    template <class X> struct HandleTarget<engine::Handle<X>> { using type = X; };
    template <class To>
    static constexpr bool kIsCharacter =
        std::is_same_v<To, char> || std::is_same_v<To, wchar_t> || std::is_same_v<To, char8_t> ||
        std::is_same_v<To, char16_t> || std::is_same_v<To, char32_t>; // int8_t and uint8_t are integers
};

template <class To> To VariableBase::GetValue() const {
    const VariableValue value = ConversionSource();
    if constexpr (std::is_same_v<To, bool>) {
        return ValueConversion::ToBool(value);
    } else if constexpr (std::is_same_v<To, float>) {
        return ValueConversion::ToFloat(value);
    } else if constexpr (std::is_same_v<To, double>) {
        return ValueConversion::ToDouble(value);
    } else if constexpr (std::is_integral_v<To> && !kIsCharacter<To>) {
        constexpr int bits = static_cast<int>(sizeof(To) * 8);
        if constexpr (std::is_signed_v<To>)
            return static_cast<To>(ValueConversion::ToSigned(value, bits));
        else
            return static_cast<To>(ValueConversion::ToUnsigned(value, bits));
    } else if constexpr (std::is_same_v<To, std::string>) {
        return ValueConversion::ToText(value);
    } else if constexpr (std::is_same_v<To, std::any>) {
        return ValueConversion::ToObject(value);
    } else if constexpr (!std::is_void_v<typename HandleTarget<To>::type>) {
        using X = typename HandleTarget<To>::type;
        return To(static_cast<X*>(ValueConversion::ToExactReference(value, typeid(X))));
    } else {
        static_assert(!sizeof(To), "GetValue converts to bool, float, double, integers (int8_t .. uint64_t), "
                                   "std::string, std::any or engine::Handle<X>");
    }
}
