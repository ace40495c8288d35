# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt, so that
# a new capability or test folder needs no edit of a shared file.
function(melodex_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# melodex_engine_library(NAME folder-name [PUBLIC libs...] [PRIVATE libs...])
# One static library from every .cpp of the folder, reachable as engine/<folder>/<Header>.h.
function(melodex_engine_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE melodex_warnings ${ARG_PRIVATE})
endfunction()

# melodex_test(NAME [WEB] libs...): one test program from every .cpp of the folder (and its
# subfolders). WEB: the folder's tests also build for the browser and run under node.
function(melodex_test name)
  cmake_parse_arguments(ARG "WEB" "" "" ${ARGN})
  if(MELODEX_WEB AND NOT ARG_WEB)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return() # a folder still being filled
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main melodex_warnings)
  if(MELODEX_WEB)
    target_link_options(${name} PRIVATE -sNODERAWFS=1)
    add_test(NAME ${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "MELODEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "MELODEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# melodex_game_library(NAME [SUBFOLDERS dirs...] [PUBLIC libs...]): one static library of the game
# from every .cpp of the folder (and of the SUBFOLDERS given), its headers included as
# src/<folder>/<Header>.h (from the repository's root, like engine/ and tools/).
# PUBLIC names the game's folders and the engine's capabilities it uses: the build states the
# game's order.
function(melodex_game_library name)
  cmake_parse_arguments(ARG "" "" "SUBFOLDERS;PUBLIC" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_SUBFOLDERS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE melodex_warnings)
endfunction()
