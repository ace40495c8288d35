#include "engine/ui/FixedAdvanceTextMeasurer.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
// Length of the well-formed UTF-8 sequence starting at i, or 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    std::size_t length = 1;
    if (b >= 0xC2 && b <= 0xDF)
        length = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        length = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        length = 4;
    if (i + length > s.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}
} // namespace

int FixedAdvanceTextMeasurer::CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i))
        ++count;
    return count;
}

glm::vec2 FixedAdvanceTextMeasurer::Measure(std::string_view utf8, float fontSize) const {
    if (utf8.empty())
        return {0.0f, 0.0f};
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (std::size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i)) {
        const char c = utf8[i];
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if (c != '\r') {
            ++current;
        }
    }
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * advance_ * fontSize,
            static_cast<float>(lines) * lineHeight_ * fontSize};
}

} // namespace engine
