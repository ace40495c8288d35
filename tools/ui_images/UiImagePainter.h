#pragma once
// Draws the UI's own pictures: white shapes (so that an image's colour tints them) with
// anti-aliased edges, boxes with soft shadows laid out for nine-slicing, the AR toggle's two
// icons, a note for particles, a soft glow for the stage, and a seamless background tile of faint notes.
#include "tools/ui_images/Raster.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace tools {

// A white rounded box over a soft black shadow, inside margins that leave the shadow room.
struct BoxStyle {
    int width = 128;
    int height = 128;
    float radius = 24.0f;
    float marginX = 12.0f; // left and right
    float marginTop = 10.0f;
    float marginBottom = 16.0f;
    float shadowBlur = 8.0f;   // 0: no shadow
    float shadowOffset = 4.0f; // downwards
    float shadowStrength = 0.3f;
    float outline = 0.0f;      // width of a grey inner outline, 0: none
    float outlineShade = 0.8f; // its grey level
};

// A note drawn into a tile: where its 64-unit frame goes, how large and how turned.
struct TileNote {
    glm::vec2 origin; // tile pixels of the frame's centre
    float scale = 1.0f;
    float angle = 0.0f;  // radians
    bool beamed = false; // two notes joined by a beam instead of one with a flag
};

class UiImagePainter {
public:
    static Raster Box(const BoxStyle& style);
    // The box's nine-slice borders (left, bottom, right, top): everything between them is the same
    // along the stretched direction, so stretching keeps corners, edges and shadow intact.
    static glm::vec4 BoxBorder(const BoxStyle& style);

    static Raster Circle(int size, float shadowBlur, float shadowOffset, float shadowStrength);
    static Raster Solid(int size);                     // opaque white
    static Raster Cube(int size, float stroke);        // an outlined cube (3D view)
    static Raster CubeInPhone(int size, float stroke); // the cube inside a phone's outline (AR view)
    static Raster CubeInPhoneBadge(int size, float stroke); // that cut out of a filled disc (AR view on)
    static Raster Note(int size);                      // an eighth note, for particles
    static Raster Glow(int size);                      // a soft white disc fading out to its rim (stage lights)

    // A size x size tile of `notes` in `shade` on white that repeats without a seam: notes crossing
    // an edge come back in at the opposite one.
    static Raster NoteTile(int size, const std::vector<TileNote>& notes, float shade);
    static std::vector<TileNote> DefaultTileNotes(int size); // the game's pattern (some cross the edges)

    // The signed distance (in the note frame's 64 units) to a note, for a point of that frame.
    static float NoteDistance(glm::vec2 p, bool beamed);
};

} // namespace tools
