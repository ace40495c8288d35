#pragma once
// Registers every stored type of the game (components, data assets, records: each folder's own
// Register...Types, declared in its main header), and the engine's that its content uses, with
// the engine's type registry, so that scenes and data assets can name them. Call once at
// start-up (StartGame does); calling again does nothing.
void RegisterGameTypes();

namespace engine {
class AssetKinds;
}
// Registers the kinds of content files the game loads that are not JSON data assets (sound
// clips...), with a registry of kinds: the data assets' and the asset loader's.
void RegisterGameAssetKinds(engine::AssetKinds& kinds);
