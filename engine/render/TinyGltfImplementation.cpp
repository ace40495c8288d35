// The glTF library's implementation, for builds that cannot link the system's shared copy (the
// browser's toolchain, and libc++ builds, whose standard library differs from the copy's). The
// build defines MELODEX_TINYGLTF_IMPLEMENTATION there; elsewhere this file is empty.
#if defined(MELODEX_TINYGLTF_IMPLEMENTATION)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE       // images are decoded by GltfLoader
#define TINYGLTF_NO_STB_IMAGE_WRITE // nothing is written
#include <tiny_gltf.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#endif
