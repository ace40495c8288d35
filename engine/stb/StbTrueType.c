// stb_truetype and stb_rect_pack, compiled once for the content tools (see Stb.h): the font
// atlas is baked from TrueType faces at content build, never at run time.
#include "engine/stb/Stb.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
