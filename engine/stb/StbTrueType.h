#pragma once
// stb_truetype with stb_rect_pack (font parsing and distance fields; melodex_stb_truetype), as declarations, with the settings the one compiled copy has (Stb.h) and its own
// warnings kept out of ours. Include this, never the library's header itself.
#include "engine/stb/Stb.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
