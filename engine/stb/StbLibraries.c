// The stb libraries' implementations, compiled once (see Stb.h).
#include "engine/stb/Stb.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#undef STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
