#include "engine/core/Callback.h"

namespace engine::callback_detail {

int32_t DeriveKey(uint64_t objectIdentity, const void* memberBytes, std::size_t size) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < 8; ++i)
        mix(static_cast<unsigned char>(objectIdentity >> (8 * i)));
    const auto* bytes = static_cast<const unsigned char*>(memberBytes);
    for (std::size_t i = 0; i < size; ++i)
        mix(bytes[i]);
    auto key = static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
    return key == -1 ? -2 : key;
}

int32_t NextFunctionKey() {
    // Keys for function objects count down from the bottom of the range, away from derived ones
    // only by chance; callers that mix both kinds use explicit keys.
    static int32_t next = INT32_MIN;
    return next++;
}

} // namespace engine::callback_detail
