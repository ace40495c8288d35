/*
 * Offers a picture as a download by passing its name and bytes to a function the page may define
 * on Module, after checking both, and reports the outcome through `where` or `error`.
 */
#include "engine/web/BrowserPictureSaver.h"

#include <emscripten.h>

#include <string>

namespace {

// 1 when the page took the bytes (it copies them before returning), 0 when it has no hook.
EM_JS(int, melodex_save_picture, (const char* name, const char* bytes, int size), {
    if (typeof Module.melodexSavePicture !== 'function')
        return 0;
    Module.melodexSavePicture(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    return 1;
});

} // namespace

namespace engine {

bool BrowserPictureSaver::Save(std::string_view fileName, std::string_view bytes, std::string& where,
                               std::string& error) {
    if (!IsPlainFileName(fileName)) {
        error = "'" + std::string(fileName) + "' is not a plain file name";
        return false;
    }
    // Keeps the size within the range of the int it is cast to below.
    if (bytes.size() > (1u << 30)) {
        error = std::string(fileName) + " is too large to download";
        return false;
    }
    // A string_view need not end in a null, which UTF8ToString relies on, hence the copy.
    const std::string name(fileName);
    if (!melodex_save_picture(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
        error = name + " cannot be downloaded: the page offers no download";
        return false;
    }
    where = "your downloads, as " + name;
    return true;
}

} // namespace engine
