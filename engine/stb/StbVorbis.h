#pragma once
// stb_vorbis (Ogg Vorbis decoding from memory), as declarations, with the settings the one compiled copy has (Stb.h) and its own
// warnings kept out of ours. Include this, never the library's header itself.
#include "engine/stb/Stb.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
