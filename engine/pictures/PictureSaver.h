#pragma once
// Where a picture the game makes for the player goes: a folder on the desktop, a download in the
// browser, memory in tests.
#include <string>
#include <string_view>

namespace engine {

class PictureSaver {
public:
    virtual ~PictureSaver() = default;
    // Saves bytes under fileName (a plain name: no folder, no ".."), replacing a picture of that
    // name. True with where saying where it went (a path, or what the browser does with it);
    // false with error naming the file and the reason.
    virtual bool Save(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) = 0;

    // A plain file name: not empty, at most 255 bytes, no '/', '\\' or NUL, not "." or "..".
    static bool IsPlainFileName(std::string_view fileName);
};

} // namespace engine
