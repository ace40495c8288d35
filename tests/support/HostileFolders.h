#pragma once
// Content folders an author's slip or an attacker would make of a copy of content/: each case does
// one damage and names the one file the game's error (and the content check's refusal) must name.
// Where an author would make the manifest again after the change, the case remakes it, so that the
// game's own reading and loaders must find the damage, not the manifest's checksum.
//
//   for (const HostileFolder& h : kHostileFolders) {
//       ContentCopy content(MELODEX_CONTENT_DIR, true);
//       h.damage(content);   // then run the game, or the check, on content.Root()
//   }
#include "support/ContentCopy.h"

#include <functional>
#include <string>

struct HostileFolder {
    const char* what;
    std::string file;           // the file the error names
    bool gameLogsIt = true;     // the game meets it at start-up and says so (else the check alone)
    std::function<void(const ContentCopy&)> damage;
};

inline const std::string kHostileTheme = "ui/Theme.asset.json";
inline const std::string kHostileMain = "scenes/main.scene.json";
inline const std::string kHostileMenus = "scenes/menus.scene.json";
inline const std::string kHostileMusic = "sounds/music/menu.ogg";
inline const std::string kHostileViolin = "catalogue/instruments/Violin.asset.json";
inline const std::string kHostileMenusList = "scene_lists/Menus.asset.json";
inline constexpr std::uintmax_t kHostileHuge = 3ull << 30; // 3 GiB, sparse

inline const HostileFolder kHostileFolders[] = {
    // What is no regular file, or is far too large: refused before a byte of it is read.
    {"the manifest a link to /dev/zero", "manifest.json", true, [](auto& c) { c.LinkTo("manifest.json", "/dev/zero"); }},
    {"the manifest a named pipe", "manifest.json", true, [](auto& c) { c.Pipe("manifest.json"); }},
    {"the menus scene a named pipe", kHostileMenus, true, [](auto& c) { c.Pipe(kHostileMenus); c.Remade(); }},
    {"the menu music a link to /dev/urandom", kHostileMusic, true,
     [](auto& c) { c.LinkTo(kHostileMusic, "/dev/urandom"); c.Remade(); }},
    {"a model a link to /dev/zero", "models/instruments/Violin.glb", false,
     [](auto& c) { c.LinkTo("models/instruments/Violin.glb", "/dev/zero"); c.Remade(); }},
    {"the menu music 3 GiB, listed so", kHostileMusic, true,
     [](auto& c) { c.Huge(kHostileMusic, kHostileHuge); c.Remade(); }},
    {"the menu music 3 GiB, listed at its old size", kHostileMusic, true,
     [](auto& c) { c.Huge(kHostileMusic, kHostileHuge); }},
    {"the menu music cut short, listed at its old size", kHostileMusic, true,
     [](auto& c) { c.Truncate(kHostileMusic, 0.5); }},
    {"the menus scene a folder", kHostileMenus, true, [](auto& c) { c.Folder(kHostileMenus); c.Remade(); }},
    // Values out of their ranges.
    {"a theme font size of 1e9", kHostileTheme, true,
     [](auto& c) { c.Replace(kHostileTheme, "\"value\": 170", "\"value\": 1e9"); c.Remade(); }},
    {"a negative theme font size", kHostileTheme, true,
     [](auto& c) { c.Replace(kHostileTheme, "\"value\": 170", "\"value\": -170"); c.Remade(); }},
    {"a negative fade duration", kHostileMain, true,
     [](auto& c) { c.Replace(kHostileMain, "\"duration\": 0.4", "\"duration\": -0.4"); c.Remade(); }},
    {"a negative transition duration", "ui/transitions/ScreenFade.asset.json", true,
     [](auto& c) {
         c.Replace("ui/transitions/ScreenFade.asset.json", "\"duration\": 0.25", "\"duration\": -5");
         c.Remade();
     }},
    {"a description of 100,000 letters", kHostileViolin, true,
     [](auto& c) {
         c.Replace(kHostileViolin, "\"description\": \"", "\"description\": \"" + std::string(100000, 'a'));
         c.Remade();
     }},
    {"a description of 3 MB", kHostileViolin, true,
     [](auto& c) {
         c.Replace(kHostileViolin, "\"description\": \"", "\"description\": \"" + std::string(3000000, 'a'));
         c.Remade();
     }},
    // Damage the game meets at start-up.
    {"the main scene deleted", kHostileMain, true, [](auto& c) { c.Remove(kHostileMain); c.Remade(); }},
    {"a scene list naming a path outside the folder", "../outside.scene.json", true,
     [](auto& c) {
         c.Replace(kHostileMenusList, "\"scenes/menus.scene.json\"", "\"../outside.scene.json\"");
         c.Remade();
     }},
    {"a scene list naming an absolute path", "/etc/hostname", true,
     [](auto& c) {
         c.Replace(kHostileMenusList, "\"scenes/menus.scene.json\"", "\"/etc/hostname\"");
         c.Remade();
     }},
    {"a scene list naming a data asset", "variables/AnswerString.asset.json", true,
     [](auto& c) {
         c.Replace(kHostileMenusList, "\"scenes/menus.scene.json\"", "\"variables/AnswerString.asset.json\"");
         c.Remade();
     }},
    {"the menu music deleted", kHostileMusic, true, [](auto& c) { c.Remove(kHostileMusic); c.Remade(); }},
    {"the font atlas's metrics cut short", "fonts/ui_font.json", true,
     [](auto& c) { c.Truncate("fonts/ui_font.json", 0.5); c.Remade(); }},
    {"the font atlas's image damaged", "fonts/ui_font.png", true,
     [](auto& c) { c.Corrupt("fonts/ui_font.png"); c.Remade(); }},
    {"the theme cut short", kHostileTheme, true, [](auto& c) { c.Truncate(kHostileTheme, 0.5); c.Remade(); }},
    {"ui.png damaged", "icons/ui.png", true, [](auto& c) { c.Corrupt("icons/ui.png"); c.Remade(); }},
    {"a name beyond A to Z", kHostileViolin, false,
     [](auto& c) {
         c.Replace(kHostileViolin, "\"instrumentName\": \"Violin\"", "\"instrumentName\": \"V\xC4\xB0OL\xC4\xB0N\"");
         c.Remade();
     }},
};
