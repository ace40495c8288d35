#pragma once
// The standard value conversion behind VariableBase::GetValue<To>() and the variables' text form.
//
// Booleans, numbers and text convert among one another: a number is true when it is not 0, a
// boolean is the number 1 or 0 and the text "True" or "False"; a float goes to an integer by
// rounding half to even (an integer type that cannot hold it is an out-of-range error); text is
// parsed (invariant format: leading and trailing white space, a sign, digits with "," group
// separators, a decimal point and an exponent for floating point, "Infinity" and "NaN"; a text
// that does not parse is a format error). A reference converts only to its own exact type; an
// empty reference gives an empty result, and is an invalid-cast error where a value is needed.
//
// Floats are written in the shortest form that reads back to the same float: up to the 7th digit
// before the point, or more when the shortest form needs them, in fixed notation, otherwise (and
// below 0.0001) in exponent notation: "0.75", "1234567", "1E+08", "1E-05", "-3.4028235E+38",
// "NaN", "Infinity".
#include <any>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {
class Object;
}

// A variable's value seen without its static type; it refers to the variable's storage.
struct VariableValue {
    enum class Kind { Bool, Float, Text, Reference };
    Kind kind = Kind::Bool;
    bool boolean = false;
    float number = 0.0f;
    const std::string* text = nullptr;
    engine::Object* reference = nullptr; // nullptr: an empty reference (or one whose object is gone)
};

class ValueConversion {
public:
    static bool ToBool(const VariableValue& value);
    static float ToFloat(const VariableValue& value);
    static double ToDouble(const VariableValue& value);
    static int64_t ToSigned(const VariableValue& value, int bits); // range of a signed int of that width
    static uint64_t ToUnsigned(const VariableValue& value,
                               int bits);                  // range of an unsigned int of that width
    static std::string ToText(const VariableValue& value); // an empty reference gives ""
    static std::any ToObject(const VariableValue& value);  // bool, float or std::string boxed
    // The referenced object when its dynamic type is exactly `type`; nullptr for an empty reference.
    static engine::Object* ToExactReference(const VariableValue& value, const std::type_info& type);

    // Text forms and parsing as described above.
    static std::string FormatBool(bool value); // "True" / "False"
    static std::string FormatFloat(float value);
    static bool ParseBool(const std::string& text);
    static float ParseFloat(const std::string& text);
    static double ParseDouble(const std::string& text);
};
