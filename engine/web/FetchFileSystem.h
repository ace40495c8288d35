#pragma once
// Content files over HTTP, for the browser. A path is a content path (AssetPath): it is
// normalised, and one that is absolute or climbs out with ".." is refused without a request, so
// only URLs under `baseUrl` are ever asked for.
//
// The page puts the files the first screen needs into the memory file system under `localRoot`
// before the game starts; those are read at once (ReadNow and ReadAsync alike). Any other file is
// fetched when asked for (ReadAsync), and kept under `localRoot` once it arrives. ReadNow of a
// file not there yet makes a synchronous request: data assets are read that way, and the page
// fetches them all first, so this is the rare case.
//
// Every read is held to its ReadLimit: a fetch whose declared length, or whose bytes as they come,
// pass the limit (or the manifest's size) is dropped there, before the bytes reach the game's
// memory. Reads finish on the main loop, in the input phase of a frame after the answer came (as
// DiskFileSystem's do); a failed one fails its task with an IoError naming the file and the HTTP
// status or the network's reason, tells the page (Module.melodexFetchFailed, which shows the
// player a notice), and keeps nothing: the next read of that file asks the network again.
//
//   engine::FetchFileSystem files(world, "content/", "/content");
//   Bytes bytes = co_await files.ReadAsync("models/instruments/Violin.glb");
#include "engine/assets/FileSystem.h"

#include <memory>
#include <string>

namespace engine {

class World;

class FetchFileSystem final : public FileSystem {
public:
    FetchFileSystem(World& world, std::string baseUrl, std::string localRoot);
    ~FetchFileSystem() override;
    FetchFileSystem(const FetchFileSystem&) = delete;
    FetchFileSystem& operator=(const FetchFileSystem&) = delete;

    using FileSystem::ReadAsync;
    using FileSystem::ReadNow;
    Task<Bytes> ReadAsync(const std::string& path, const ReadLimit& limit) override;
    bool ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) override;

    // The URL a content path is fetched from (each byte outside [A-Za-z0-9._~/-] percent-encoded),
    // or empty when the path is no content path.
    std::string UrlOf(const std::string& path) const;
    int PendingCount() const; // fetches sent and not delivered yet

    struct State; // shared with the fetches still out, which may outlive the file system

private:
    std::shared_ptr<State> state_;
};

} // namespace engine
