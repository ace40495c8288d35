/*
 * Converts a VariableValue to the type a caller asks for by switching on its kind. Text goes
 * through the parsers, which check the grammar themselves before the C library or the digit loop
 * produces a number, and floats go to integers through one rounding helper and a range check.
 * References leave the switch and are settled after it, where an empty one and a live one are told
 * apart. There is no shared state, but float text depends on the C locale's decimal point, which
 * is translated in both directions.
 */
#include "src/shared_state/ValueConversion.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <typeinfo>

namespace {

// Plain character comparisons keep the result independent of the C locale, and bytes above 127 are
// simply not white space, even where char is signed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The result is a view into the caller's characters, so that text must outlive it. With alsoNul,
// NUL characters at either end are dropped together with the white space, in any mixture.
std::string_view Trim(std::string_view s, bool alsoNul = false) {
    auto skip = [alsoNul](char c) { return IsWhite(c) || (alsoNul && c == '\0'); };
    while (!s.empty() && skip(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && skip(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only the letters A to Z; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Used only in error messages; for example, false and 16 give "UInt16".
std::string IntegerTypeName(bool isSigned, int bits) {
    return (isSigned ? "Int" : "UInt") + std::to_string(bits);
}

// This helper and the three after it are marked noreturn, so a function with a return value may
// end in a call to one of them without a return statement.
[[noreturn]] void NotANumber(const std::string& text) {
    throw engine::FormatError("'" + text + "' is not a valid number.");
}
[[noreturn]] void TooLargeOrSmall(const std::string& shown, const std::string& typeName) {
    throw engine::OutOfRangeError("The value " + shown + " is too large or too small for " + typeName + ".");
}
[[noreturn]] void ReferenceNotConvertible(const char* typeName) {
    throw engine::InvalidCastError(
        std::string("A reference to a data asset or scene object converts only to its own "
                    "exact type, not to ") +
        typeName + ".");
}
[[noreturn]] void EmptyReferenceToValue(const char* typeName) {
    throw engine::InvalidCastError(std::string("An empty reference cannot be converted to ") + typeName +
                                   ".");
}

// strtod and snprintf read and write the decimal point of the C library's current locale; the
// texts handled here always use '.', so swap it on the way in and ignore it on the way out.
char LocaleDecimalPoint() {
    const std::lconv* conv = std::localeconv();
    return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point[0] : '.';
}

// Checks the floating-point grammar and gives the text in the C library's own notation (sign,
// digits without group separators, the locale's decimal point, exponent), or "inf"/"nan".
std::string NormalizeFloatText(const std::string& original) {
    std::string_view s = Trim(original, true);
    std::string out;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-')
            out += '-';
        s.remove_prefix(1);
    }
    // A minus sign is already in the output by now, so "-Infinity" becomes "-inf"; the NaN case
    // below drops the sign.
    if (EqualsIgnoringCase(s, "Infinity") || s == "\xE2\x88\x9E")
        return out + "inf";
    if (EqualsIgnoringCase(s, "NaN"))
        return "nan";
    // A comma counts as a separator only after a digit and before the point, and group sizes are
    // not checked: "1,234.5" and "12,34.5" both give "1234.5", while ",5" stops at the comma and
    // is rejected. At least one digit is required on either side of the point, so ".5" and "5."
    // pass and "." does not.
    bool digits = false, point = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            out += c;
        } else if (c == ',' && digits && !point) {
            // a group separator inside the integral digits
        } else if (c == '.' && !point) {
            point = true;
            out += LocaleDecimalPoint();
        } else {
            break;
        }
    }
    if (!digits)
        NotANumber(original);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out += s[i++];
        // Remembers where the exponent digits begin, so that "1e" and "1e+" are rejected instead
        // of being read as 1.
        const std::size_t exponentStart = i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            out += s[i];
        if (i == exponentStart)
            NotANumber(original);
    }
    // Whatever stopped the scan must be the end of the text; "1.2.3" stops at its second point and
    // fails here.
    if (i != s.size())
        NotANumber(original);
    return out;
}

// Integral text: white space, an optional sign, decimal digits. Gives the magnitude and sign.
void ParseIntegerText(const std::string& original, bool& negative, uint64_t& magnitude, bool& overflow) {
    std::string_view s = Trim(original, true);
    negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        NotANumber(original);
    magnitude = 0;
    overflow = false;
    // The loop goes on after an overflow so that a bad character further along is still reported
    // as a format error, not a range error. Once overflow is set, the magnitude is no longer the
    // value of the text.
    for (char c : s) {
        if (!IsDigit(c))
            NotANumber(original);
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap silently. From
        // 1844674407370955161, a further digit 5 just reaches the 64-bit maximum, while a 6 sets
        // overflow.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
}

// Round half to even, whatever the floating-point environment's rounding mode.
double RoundHalfToEven(double x) {
    // Floor is exact in every rounding mode, so the fraction decides: 2.5 stays at 2 because 2 is
    // even, 3.5 goes to 4, and -2.5 has floor -3, which is odd, and goes to -2. NaN and infinities
    // come out unchanged and are left to the callers' range checks.
    const double floor = std::floor(x);
    const double diff = x - floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return floor + 1.0;
    return floor;
}

} // namespace

// ---- text forms -------------------------------------------------------------------------------

std::string ValueConversion::FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string ValueConversion::FormatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The sign is taken from the sign bit, since a comparison with 0 cannot tell -0 from 0. The
    // digits below are made from the absolute value.
    const bool negative = std::signbit(value);
    if (value == 0.0f)
        return negative ? "-0" : "0";

    // The fewest significant digits that read back as the same float (at most 9 are ever needed).
    std::string digits;
    int exponent = 0; // of the first digit: value = d.ddd * 10^exponent
    char buffer[48];
    // Each pass prints one more significant digit, rebuilds the number as text and reads it back.
    // For 0.1f the first pass gives digit "1" and exponent -1, which already reads back equal, so
    // the loop ends there.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
        digits.clear();
        const char* p = buffer;
        // Collecting digits alone skips whatever decimal point the locale printed.
        for (; *p && *p != 'e'; ++p)
            if (IsDigit(*p))
                digits += *p;
        exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        std::string readable(1, digits[0]);
        readable += LocaleDecimalPoint();
        readable.append(digits, 1, std::string::npos);
        readable += 'e';
        readable += std::to_string(exponent);
        if (std::strtof(readable.c_str(), nullptr) == std::fabs(value))
            break;
    }
    // The exponent belongs to the first digit, so removing trailing zeros does not change the
    // value.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const int count = static_cast<int>(digits.size());
    const int pointPosition = exponent + 1; // digits before the decimal point
    // The limit grows with the digit count so that digits which are all needed stay in fixed
    // notation. 12345678 has 8 digits before the point and a limit of 8, so it is written out;
    // 10000000 has the single digit 1 and a limit of 7, so it becomes "1E+07". At the small end,
    // 0.0001 has point position -3 and stays fixed, while 0.00001 has -4 and becomes "1E-05".
    const int fixedLimit = std::max(count, 7);
    std::string out = negative ? "-" : "";
    if (pointPosition > fixedLimit || pointPosition < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        const int shown = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // Pads the exponent to at least two digits.
        if (shown < 10)
            out += '0';
        out += std::to_string(shown);
    } else if (pointPosition <= 0) {
        // For 0.05 the digit is "5" and the point position -1, so one zero goes between the point
        // and the digit.
        out += "0.";
        out.append(static_cast<std::size_t>(-pointPosition), '0');
        out += digits;
    } else if (pointPosition >= count) {
        // For 1200 the digits are "12" and the point position 4, so two zeros fill the places up
        // to the point.
        out += digits;
        out.append(static_cast<std::size_t>(pointPosition - count), '0');
    } else {
        // For 12.5 the digits are "125" and the point position 2, which splits them into "12" and
        // "5".
        out.append(digits, 0, static_cast<std::size_t>(pointPosition));
        out += '.';
        out.append(digits, static_cast<std::size_t>(pointPosition), std::string::npos);
    }
    return out;
}

// Only the two words are accepted, in any letter case; "1" and "0" are format errors even though
// the numbers 1 and 0 convert to booleans.
bool ValueConversion::ParseBool(const std::string& text) {
    const std::string_view s = Trim(text, true);
    if (EqualsIgnoringCase(s, "True"))
        return true;
    if (EqualsIgnoringCase(s, "False"))
        return false;
    throw engine::FormatError("'" + text + "' is not a valid Boolean: expected \"True\" or \"False\".");
}

float ValueConversion::ParseFloat(const std::string& text) {
    const std::string normalized = NormalizeFloatText(text);
    return std::strtof(normalized.c_str(), nullptr); // out of range gives an infinity
}

double ValueConversion::ParseDouble(const std::string& text) {
    const std::string normalized = NormalizeFloatText(text);
    return std::strtod(normalized.c_str(), nullptr);
}

// ---- conversions ------------------------------------------------------------------------------

bool ValueConversion::ToBool(const VariableValue& value) {
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean;
    case VariableValue::Kind::Float:
        // NaN compares unequal to 0 and so gives true; -0 gives false.
        return value.number != 0.0f;
    case VariableValue::Kind::Text:
        return ParseBool(*value.text);
    case VariableValue::Kind::Reference:
        break;
    }
    // Only a reference gets past the switch, and both helpers throw, so no reference ever becomes
    // a boolean. The other value conversions end in the same way.
    if (!value.reference)
        EmptyReferenceToValue("Boolean");
    ReferenceNotConvertible("Boolean");
}

float ValueConversion::ToFloat(const VariableValue& value) {
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean ? 1.0f : 0.0f;
    case VariableValue::Kind::Float:
        return value.number;
    case VariableValue::Kind::Text:
        return ParseFloat(*value.text);
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        EmptyReferenceToValue("Single");
    ReferenceNotConvertible("Single");
}

// Text is parsed straight to double, so "0.1" keeps double precision, whereas a float 0.1 is
// widened with its rounding error, to about 0.100000001.
double ValueConversion::ToDouble(const VariableValue& value) {
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean ? 1.0 : 0.0;
    case VariableValue::Kind::Float:
        return static_cast<double>(value.number);
    case VariableValue::Kind::Text:
        return ParseDouble(*value.text);
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        EmptyReferenceToValue("Double");
    ReferenceNotConvertible("Double");
}

int64_t ValueConversion::ToSigned(const VariableValue& value, int bits) {
    const std::string typeName = IntegerTypeName(true, bits);
    // A power of two is exact as a double even for 64 bits, where the largest signed value is not;
    // hence the strict upper comparison below. The width must be from 1 to 64.
    const double limit = std::ldexp(1.0, bits - 1); // the range is [-limit, limit)
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean ? 1 : 0;
    case VariableValue::Kind::Float: {
        const double rounded = RoundHalfToEven(static_cast<double>(value.number));
        // Written as a negated condition so that NaN, which fails both comparisons, is rejected
        // too. Rounding comes first: for 8 bits, 127.5 becomes 128 and is out of range, while
        // -128.5 becomes -128 and fits.
        if (!(rounded >= -limit && rounded < limit))
            TooLargeOrSmall(FormatFloat(value.number), typeName);
        return static_cast<int64_t>(rounded);
    }
    case VariableValue::Kind::Text: {
        bool negative = false, overflow = false;
        uint64_t magnitude = 0;
        ParseIntegerText(*value.text, negative, magnitude, overflow);
        // The negative side reaches one further: for 8 bits the magnitude may be 128 with a minus
        // sign but only 127 without.
        const uint64_t maxMagnitude = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
        if (overflow || magnitude > maxMagnitude)
            TooLargeOrSmall("'" + *value.text + "'", typeName);
        // A magnitude of 2^63 has no positive int64_t to negate, so the minimum is returned
        // directly.
        if (negative)
            return magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                    : -static_cast<int64_t>(magnitude);
        return static_cast<int64_t>(magnitude);
    }
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        EmptyReferenceToValue(typeName.c_str());
    ReferenceNotConvertible(typeName.c_str());
}

uint64_t ValueConversion::ToUnsigned(const VariableValue& value, int bits) {
    const std::string typeName = IntegerTypeName(false, bits);
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean ? 1 : 0;
    case VariableValue::Kind::Float: {
        const double rounded = RoundHalfToEven(static_cast<double>(value.number));
        // -0.5 rounds to 0 and is accepted; -0.6 rounds to -1 and is out of range.
        if (!(rounded >= 0.0 && rounded < std::ldexp(1.0, bits)))
            TooLargeOrSmall(FormatFloat(value.number), typeName);
        return static_cast<uint64_t>(rounded);
    }
    case VariableValue::Kind::Text: {
        bool negative = false, overflow = false;
        uint64_t magnitude = 0;
        ParseIntegerText(*value.text, negative, magnitude, overflow);
        // Shifting a 64-bit value by 64 is undefined, so the full width takes its maximum from
        // numeric_limits.
        const uint64_t max = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
        // "-0" is accepted as 0, while "-1" is well-formed text and therefore a range error, not a
        // format error.
        if (overflow || magnitude > max || (negative && magnitude != 0))
            TooLargeOrSmall("'" + *value.text + "'", typeName);
        return magnitude;
    }
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        EmptyReferenceToValue(typeName.c_str());
    ReferenceNotConvertible(typeName.c_str());
}

// Text is returned as it stands, without trimming. A live reference is an error here, although
// Variable::ToString writes one through the object's own ToString.
std::string ValueConversion::ToText(const VariableValue& value) {
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return FormatBool(value.boolean);
    case VariableValue::Kind::Float:
        return FormatFloat(value.number);
    case VariableValue::Kind::Text:
        return *value.text;
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        return {};
    ReferenceNotConvertible("String");
}

// The result holds its own copy of the text, so it stays valid after the variable changes. An
// empty reference gives an any without a value.
std::any ValueConversion::ToObject(const VariableValue& value) {
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        return value.boolean;
    case VariableValue::Kind::Float:
        return value.number;
    case VariableValue::Kind::Text:
        return *value.text;
    case VariableValue::Kind::Reference:
        break;
    }
    if (!value.reference)
        return {};
    ReferenceNotConvertible("Object");
}

engine::Object* ValueConversion::ToExactReference(const VariableValue& value, const std::type_info& type) {
    // Serves the final error message only; a reference either returns or throws inside the switch.
    const char* kindName = "Boolean";
    switch (value.kind) {
    case VariableValue::Kind::Bool:
        break;
    case VariableValue::Kind::Float:
        kindName = "Single";
        break;
    case VariableValue::Kind::Text:
        kindName = "String";
        break;
    case VariableValue::Kind::Reference:
        if (!value.reference)
            return nullptr;
        // typeid of the dereferenced pointer gives the dynamic type, so an object of a derived
        // class does not match its base class, as it would with dynamic_cast.
        if (typeid(*value.reference) == type)
            return value.reference;
        throw engine::InvalidCastError(
            "'" + value.reference->GetName() +
            "' is not exactly of the type asked for; a reference converts only to its "
            "own exact type.");
    }
    throw engine::InvalidCastError(std::string("A ") + kindName +
                                   " value cannot be converted to a reference.");
}
