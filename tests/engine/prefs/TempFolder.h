#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.
//
//   TempFolder dir;
//   engine::FilePreferenceStore prefs(dir / "preferences.dat");
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace prefs_test {

class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        static std::atomic<int> counter{0};
        path_ = base / ("melodex-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace prefs_test
