# Warnings are errors everywhere in our own code.
add_library(melodex_warnings INTERFACE)
target_compile_options(melodex_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(MELODEX_WEB)
  # The web toolchain's libc++ offers coroutines only as <experimental/coroutine> and warns about it.
  target_compile_options(melodex_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overlaps in std::string concatenation at -O3 (a known compiler fault).
  target_compile_options(melodex_warnings INTERFACE -Wno-restrict)
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A unity build includes each source file into a batch file, and GCC then takes the types of a
  # source's anonymous namespace for a header's (a false -Wsubobject-linkage).
  target_compile_options(melodex_warnings INTERFACE -Wno-subobject-linkage)
endif()
