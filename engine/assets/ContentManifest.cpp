/*
 * Turns manifest JSON into a map from content path to size and checksum, writes that map back as
 * text, and tests a file's bytes against its entry. Parse checks the document from the outside in
 * and throws at the first fault, so a caller gets a whole manifest or none. Check recomputes a
 * stamp with Stamp, so the hash used there has to stay the one that stored manifests were made
 * with.
 */
#include "engine/assets/ContentManifest.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Errors.h"

#include <cstdio>

// Header-only: the whole of xxHash is compiled here, privately, in every build (the browser's too).
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace engine {
namespace {

constexpr const char* kFormat = "melodex-content-manifest 1";

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero. Leading zeros are kept, as ParseHex insists on the
    // full width: 255 becomes "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Accepts just what Hex writes: 16 digits, lower case. On a bad digit `out` is left partly filled,
// so it counts only when the result is true.
bool ParseHex(const std::string& text, std::uint64_t& out) {
    if (text.size() != 16)
        return false;
    out = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        // Each digit pushes the earlier ones up four bits: after '1' then 'f' the value is 1 * 16
        // + 15 = 31. Sixteen digits fill the 64 bits exactly.
        out = out << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

} // namespace

ContentStamp ContentManifest::Stamp(const Bytes& bytes) {
    return {bytes.size(), XXH3_64bits(bytes.data(), bytes.size())};
}

ContentManifest ContentManifest::Parse(const Bytes& bytes, const std::string& file) {
    const nlohmann::json doc = ParseJsonFile(bytes, file);
    if (!doc.is_object())
        throw FormatError(file + ": not a content manifest: the file holds a JSON " + doc.type_name() +
                          ", not an object");
    if (auto format = doc.find("format"); format == doc.end() || *format != kFormat)
        throw FormatError(file + ": not a content manifest: \"format\" is not \"" + kFormat + "\"");
    auto files = doc.find("files");
    if (files == doc.end() || !files->is_object())
        throw FormatError(file + ": not a content manifest: no \"files\" object");
    ContentManifest manifest;
    for (auto it = files->begin(); it != files->end(); ++it) {
        const std::string at = file + ": \"" + it.key() + "\": ";
        auto normal = AssetPath::Normalise(it.key());
        // Find compares paths by exact spelling, so a key not already in normal form is refused
        // rather than quietly corrected.
        if (!normal || *normal != it.key())
            throw FormatError(at + "not a content path");
        const nlohmann::json& entry = it.value();
        if (!entry.is_object())
            throw FormatError(at + "expected {\"size\", \"xxh3\"}");
        auto size = entry.find("size");
        // The parser stores whole numbers of 0 or more as unsigned, so -1 and 812.0 both fail
        // here.
        if (size == entry.end() || !size->is_number_unsigned())
            throw FormatError(at + "\"size\" is not a count of bytes");
        auto hash = entry.find("xxh3");
        ContentStamp stamp{size->get<std::uint64_t>(), 0};
        if (hash == entry.end() || !hash->is_string() || !ParseHex(hash->get<std::string>(), stamp.xxh3))
            throw FormatError(at + "\"xxh3\" is not 16 lower-case hexadecimal digits");
        manifest.files_[*normal] = stamp;
    }
    return manifest;
}

std::string ContentManifest::ToText() const {
    std::string text = std::string("{\"format\": \"") + kFormat + "\", \"hash\": \"XXH3-64\", \"files\": {";
    // Starts as a bare newline and gains its comma after the first entry, so no comma trails the
    // last one, which JSON forbids.
    const char* separator = "\n";
    for (const auto& [path, stamp] : files_) {
        text += separator;
        // dump() adds the quotes and escapes the path; it throws if the path is not valid UTF-8.
        text += nlohmann::json(path).dump() + ": {\"size\": " + std::to_string(stamp.size) +
                ", \"xxh3\": \"" + Hex(stamp.xxh3) + "\"}";
        separator = ",\n";
    }
    text += "\n}}\n";
    return text;
}

void ContentManifest::Add(const std::string& path, ContentStamp stamp) {
    files_[path] = stamp;
}

const ContentStamp* ContentManifest::Find(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

std::string ContentManifest::Check(std::string_view path, const Bytes& bytes) const {
    const std::string name(path);
    const ContentStamp* listed = Find(path);
    if (!listed)
        return name + ": is not in the content manifest (" + kFileName +
               "); the content build lists every file of the folder";
    const ContentStamp actual = Stamp(bytes);
    // Size goes first because it gives the plainer message: 400 bytes of a listed 812 reads as a
    // short copy. The checksum then catches changes that keep the length.
    if (actual.size != listed->size)
        return name + ": does not match the content manifest: it has " + std::to_string(actual.size) +
               " bytes, the manifest says " + std::to_string(listed->size);
    if (actual.xxh3 != listed->xxh3)
        return name + ": does not match the content manifest: its checksum is " + Hex(actual.xxh3) +
               ", the manifest says " + Hex(listed->xxh3) +
               " (the file is damaged or was changed after the build)";
    return {};
}

} // namespace engine
