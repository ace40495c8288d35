/*
 * Works on content paths purely as text, without asking the disk whether anything exists.
 * Normalise gives each file one spelling, which makes its result usable as a table key.
 */
#include "engine/assets/AssetPath.h"

#include <vector>

namespace engine {

std::optional<std::string> AssetPath::Normalise(std::string_view path) {
    // Backslashes are refused rather than converted, so '/' stays the only separator the loop
    // below has to know.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        // Refused even where the path would stay inside: "a/../b.json" gives nothing, not
        // "b.json".
        if (part == "..")
            return std::nullopt;
        parts.push_back(part);
    }
    // Reached by paths such as "." or "./", which name no file.
    if (parts.empty())
        return std::nullopt;
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty())
            out += '/';
        out += p;
    }
    return out;
}

std::string AssetPath::Join(std::string_view root, std::string_view relative) {
    if (root.empty())
        return std::string(relative);
    std::string out(root);
    if (out.back() != '/')
        out += '/';
    out += relative;
    return out;
}

std::string AssetPath::Stem(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, so all suffixes go together; a name that starts with a dot has an
    // empty stem.
    const auto dot = name.find('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

} // namespace engine
