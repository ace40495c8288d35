#pragma once
// clang-format off
// engine/assets: content files and the objects made from them. Bytes come from a FileSystem;
// JSON data assets are loaded at once and kept for the run by the AssetDatabase; anything else
// (templates, atlases, textures, the kinds other folders register) is loaded asynchronously,
// counted and released through the AssetCache:
//
//   FileSystem, DiskFileSystem  where bytes come from; the disk through a reader thread (read at
//                               once where there are no threads: the browser)
//   HeadlessFileSystem          files in memory whose reads finish when a test says
//   ReadLimit                   the most bytes a read may take (by the file's kind) and the size
//                               it must have: checked before a byte is read; the disk reads
//                               regular files only, opened without blocking
//   ContentManifest,            the folder's list of files with sizes and checksums; a file
//   CheckedFileSystem           system that refuses what does not match it
//   AssetPath, AssetReference   content paths (never leaving the folder), "path#sub-asset" keys
//   AssetDatabase               {"type", "name", "fields"} data assets by path, one object per path
//   AssetCache, AssetKinds      counted asynchronous loads by reference; decoders by file suffix
//   StandardAssetKinds          ObjectTemplate (.template.json), SpriteAtlas with SpriteRegion
//                               sub-assets (.atlas.json), TextureData (.png, RGBA pixels)
//   ImageDecoder                PNG (and JPEG, for glTF models) to RGBA, its header and chunk
//                               lengths checked against the bytes and the texture limit first
//   ContentJson                 JSON parsing whose errors name the file
//
//   engine::DiskFileSystem files(world, "content");             // tests: engine::HeadlessFileSystem
//   engine::AssetDatabase assets(files);
//   engine::Handle<Settings> settings = assets.Load<Settings>("settings/Game.asset.json");
//
//   engine::AssetCache cache;
//   cache.Configure(files, "content.manifest.json");            // the manifest's addresses, optional
//   engine::RegisterStandardAssetKinds(cache.Kinds());
//   cache.InitializeAsync();                                    // loads asked for meanwhile wait for it
//   engine::AssetReferenceT<engine::SpriteRegion> panel{"icons/ui.atlas.json#Panel"};
//   engine::Handle<engine::SpriteRegion> sprite = co_await cache.LoadAsync(panel, cts.Token());
//   cache.Release(panel);                                       // once per finished load
//
// Errors name the file and what is wrong. The database logs them: a bad field is skipped and the
// others still load; a file that cannot be had gives an empty handle (and is read again when next
// asked for: a failed download may succeed later; a file read and found bad is not). A cache load's task fails
// with an IoError, FormatError, ArgumentError or InvalidCastError. Reads may run on the reader
// thread; every task finishes, and every object is made, on the main loop.
//
// Depends on engine/core, engine/async (tasks, cancellation), engine/reflection (stored fields),
// nlohmann_json, and stb_image (private) for PNG and JPEG. Does not: build scene objects from
// templates (engine/scenes' AssetLoader does), write files, reload changed files, evict on memory
// pressure, load images other than PNG as assets, or fetch anything over the network.
// clang-format on
#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentManifest.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ReadLimit.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteRegion.h"
#include "engine/assets/StandardAssetKinds.h"
#include "engine/assets/TextureData.h"
