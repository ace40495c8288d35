#pragma once
// engine/stb: the one compiled copy of the stb libraries from Debian's libstb-dev, for the engine,
// the tools and the tests alike (the browser build compiles the same source with its toolchain):
//
//   stb_image        PNG and JPEG decoding from memory; images over 8192 pixels a side are
//                    refused from their header, before any allocation (engine/assets'
//                    ImageDecoder checks more before it calls stb_image: use that)
//   stb_image_write  PNG encoding, to memory or to a file
//   stb_truetype     font parsing and distance fields, with stb_rect_pack: in melodex_stb_truetype,
//                    for the content tools only (it trusts its fonts: the game reads no TrueType)
//   stb_vorbis       Ogg Vorbis decoding from memory (pull and push interfaces)
//
// Include the wrapper of the library where it is used (declarations, the settings the copy was
// compiled with, the library's warnings kept out of ours):
//
//   #include "engine/stb/StbImage.h"        // or StbImageWrite.h, StbVorbis.h, StbTrueType.h
//
// and link melodex_stb (or melodex_stb_truetype). Nothing defines an *_IMPLEMENTATION macro anywhere else. Does not: wrap
// the libraries (each caller checks their results and owns the messages), or add stdio decoding.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_HEADER_ONLY // stb_vorbis.h carries its implementation unless told not to
