#pragma once
// A copy of a content folder made of links to its files, in a fresh temporary folder of its own; a
// damaged file becomes a file of its own (the game's stay as they are). Remade() writes its
// manifest again, as an author would after a change.
//
//   ContentCopy content(MELODEX_CONTENT_DIR, /*withManifest=*/true);
//   content.Replace("ui/Theme.asset.json", "\"value\": 170", "\"value\": 1e9");
//   content.Remade();
#include "engine/assets/ContentManifest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class ContentCopy {
public:
    ContentCopy(const std::filesystem::path& source, bool withManifest) {
        namespace fs = std::filesystem;
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("melodex-content-copy-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        const fs::path from = fs::absolute(source);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = root_ / e.path().lexically_relative(from);
            if (e.is_directory())
                fs::create_directories(to);
            else if (withManifest || e.path().filename() != engine::ContentManifest::kFileName)
                fs::create_symlink(e.path(), to);
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    std::string Read(const std::string& path) const {
        std::ifstream in(root_ / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::filesystem::remove(root_ / path); // the link, not the game's file
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    void Remove(const std::string& path) const { std::filesystem::remove(root_ / path); }
    void Truncate(const std::string& path, double keep) const {
        const std::string bytes = Read(path);
        Write(path, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep)));
    }
    // Flips 64 bytes from the middle on.
    void Corrupt(const std::string& path) const {
        std::string bytes = Read(path);
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        Write(path, bytes);
    }
    void Replace(const std::string& path, const std::string& from, const std::string& to) const {
        std::string text = Read(path);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << path << " has no " << from;
        Write(path, text.replace(at, from.size(), to));
    }
    // The file becomes a link to `target` (a device: /dev/zero, /dev/urandom).
    void LinkTo(const std::string& path, const std::string& target) const {
        std::filesystem::remove(root_ / path);
        std::filesystem::create_symlink(target, root_ / path);
    }
    // The file becomes a named pipe that nobody ever writes to.
    void Pipe(const std::string& path) const {
        std::filesystem::remove(root_ / path);
        ASSERT_EQ(::mkfifo((root_ / path).c_str(), 0600), 0) << path;
    }
    // The file becomes a folder (with a file in it).
    void Folder(const std::string& path) const {
        std::filesystem::remove(root_ / path);
        std::filesystem::create_directories(root_ / path);
        std::ofstream(root_ / path / "inside.txt") << "a folder";
    }
    // The file becomes a sparse file of `size` bytes: huge on paper, nothing on the disk.
    void Huge(const std::string& path, std::uintmax_t size) const {
        Write(path, "");
        std::filesystem::resize_file(root_ / path, size);
    }

    // Writes the manifest of the regular files as they are now (as melodex-content-manifest does),
    // reading none over its kind's limit: such a file is listed with its size as it is.
    void Remade() const {
        namespace fs = std::filesystem;
        engine::ContentManifest manifest;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_)) {
            const std::string path = e.path().lexically_relative(root_).generic_string();
            std::error_code ec;
            if (!fs::is_regular_file(e.path(), ec) || path == engine::ContentManifest::kFileName)
                continue;
            const std::uintmax_t size = fs::file_size(e.path(), ec);
            if (size > engine::ReadLimit::ForPath(path).maxBytes) {
                manifest.Add(path, engine::ContentStamp{size, 0});
                continue;
            }
            const std::string bytes = Read(path);
            manifest.Add(path, engine::ContentManifest::Stamp(engine::Bytes(bytes.begin(), bytes.end())));
        }
        Write(engine::ContentManifest::kFileName, manifest.ToText());
    }

private:
    std::filesystem::path root_;
};
