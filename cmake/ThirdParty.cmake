# Third-party libraries, all from Debian packages.

# Debian's compiled C++ libraries (GoogleTest, tinygltf, Google Benchmark) are built against GCC's
# libstdc++; a build with another standard library (libc++, the browser's) compiles them itself.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cstddef>\n#ifndef __GLIBCXX__\n#error other library\n#endif\nint main() { return 0; }"
                          MELODEX_WITH_LIBSTDCXX)
#
# The web build must never see /usr/include as a whole (it would pull in the host's C library),
# so header-only libraries are reached there through a folder of links to just what is wanted.
if(MELODEX_WEB)
  set(MELODEX_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${MELODEX_WEB_INCLUDE})
  foreach(entry glm nlohmann stb)
    if(NOT EXISTS ${MELODEX_WEB_INCLUDE}/${entry})
      file(CREATE_LINK /usr/include/${entry} ${MELODEX_WEB_INCLUDE}/${entry} SYMBOLIC)
    endif()
  endforeach()
  foreach(header tiny_gltf.h xxhash.h)
    if(NOT EXISTS ${MELODEX_WEB_INCLUDE}/${header})
      file(CREATE_LINK /usr/include/${header} ${MELODEX_WEB_INCLUDE}/${header} SYMBOLIC)
    endif()
  endforeach()
  add_library(melodex_thirdparty_headers INTERFACE)
  target_include_directories(melodex_thirdparty_headers SYSTEM INTERFACE ${MELODEX_WEB_INCLUDE}
                             ${MELODEX_WEB_INCLUDE}/stb)
  add_library(glm::glm ALIAS melodex_thirdparty_headers)
  add_library(nlohmann_json::nlohmann_json ALIAS melodex_thirdparty_headers)
  add_library(melodex_stb_headers ALIAS melodex_thirdparty_headers)
else()
  find_package(glm REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  add_library(melodex_stb_headers INTERFACE)
  target_include_directories(melodex_stb_headers SYSTEM INTERFACE /usr/include/stb)
endif()
# xxHash, header-only (engine/assets' content manifest): said here rather than at its #include.
if(NOT EXISTS /usr/include/xxhash.h)
  message(FATAL_ERROR "/usr/include/xxhash.h is missing: scripts/install-deps (Debian's libxxhash-dev)")
endif()
