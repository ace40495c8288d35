#pragma once
// How many bytes one read of a content file may take. A file over `maxBytes`, or (when
// `exactSize` is set, from the content manifest) of another size, is refused before a byte of it
// is read, with one error naming it: a huge file, /dev/zero behind a link or a file half-copied
// never reaches memory.
//
//   engine::ReadLimit limit = engine::ReadLimit::ForPath("sounds/music/menu.ogg"); // 8 MiB
//   limit.exactSize = 379331;                                   // what the manifest lists
//
// Each kind of file has its limit, by the ending of its name (Kinds()); the first ending that
// matches wins, and a file of no kind listed gets the last entry's.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct ReadLimit {
    struct Kind {
        std::string_view suffix; // empty: any other file
        std::uint64_t maxBytes;
        std::string_view what; // "a JSON file": how errors and the README name the kind
    };

    std::uint64_t maxBytes = 0;
    std::optional<std::uint64_t> exactSize; // the size the content manifest lists

    static ReadLimit ForPath(std::string_view path); // the limit of the file's kind
    static const Kind& KindOf(std::string_view path);
    static std::span<const Kind> Kinds(); // every kind, the catch-all last

    // Empty when a file of `size` bytes may be read under this limit; otherwise one sentence
    // beginning with `path`.
    std::string Problem(const std::string& path, std::uint64_t size) const;
};

} // namespace engine
