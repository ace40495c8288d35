/*
 * Loads the map of names to hashes once, in the constructor, and writes it back only in Save, so
 * what is recorded in between lives in memory. Loading and saving use the same whole-file helpers
 * that are open to the tools for their outputs.
 */
#include "tools/common/BuildCache.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

BuildCache::BuildCache(std::filesystem::path file) : file_(std::move(file)) {
    std::string text;
    if (!ReadFile(file_, text))
        return;
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so leaves the cache empty.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.value().is_string())
            entries_[it.key()] = it.value().get<std::string>();
}

bool BuildCache::IsFresh(const std::string& name, const std::string& hash,
                         const std::vector<std::filesystem::path>& outputs) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second != hash)
        return false;
    std::error_code ec;
    // The error_code overload makes an output that cannot be examined count as missing instead of
    // throwing. With no outputs listed, the hash alone decides.
    for (const auto& output : outputs)
        if (!std::filesystem::is_regular_file(output, ec))
            return false;
    return true;
}

bool BuildCache::Save() const {
    // Starting from an explicit object makes an empty cache save as {} and not as null.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, hash] : entries_)
        doc[name] = hash;
    return WriteIfChanged(file_, doc.dump(1) + "\n");
}

std::string BuildCache::Hash(const std::vector<std::string_view>& parts) {
    uint64_t h = 1469598103934665603ull;
    for (std::string_view part : parts) {
        // The bytes must be unsigned: a negative char would be sign-extended and flip the upper
        // bits of h.
        for (unsigned char c : part) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff; // parts "ab" + "c" and "a" + "bc" differ
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string BuildCache::ToolHash() {
    std::string bytes;
    if (!ReadFile("/proc/self/exe", bytes))
        return "unknown-tool";
    return Hash({bytes});
}

bool BuildCache::ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it still counts as read, with out
    // empty.
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

bool BuildCache::WriteIfChanged(const std::filesystem::path& path, std::string_view bytes) {
    std::string old;
    if (ReadFile(path, old) && old == bytes)
        return true;
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point.
    out.close();
    return static_cast<bool>(out);
}

} // namespace tools
