# The content build: the UI's font atlas, and the instruments' models and icons made from their
# recipes by the content tools, into the build tree's content folder (build/<preset>/content).
#
#   the texts of content/ (catalogue, scenes, ui, variables) + Debian's DejaVu Sans and Sans Bold
#       -> melodex-font-atlas -> fonts/ui_font.png + ui_font.json (a signed-distance-field atlas)
#   content/models/recipes/*.json + content/models/materials.json
#       -> melodex-model-build -> models/instruments/<Name>.glb, <Name>.template.json
#   content/scenes/recipes/*.json -> melodex-screen-build -> scenes/<name>.scene.json (the screens)
#   those models + content/icons/icons.json + the catalogue's groups (+ the font atlas, for the sheet)
#       -> melodex-icon-render -> icons/instruments.png + .atlas.json, icons/groups.png + .atlas.json,
#                                 app/melodex-<size>.png (the program's icon), models-contact-sheet.png
#
# Each step reruns only when one of its inputs changed (and the tools themselves skip what is
# unchanged inside a step); a build with nothing changed does no work. The steps draw a progress
# bar in the terminal. The game and the tests read the committed copies in content/ (the web build
# has no way to run the tools); the test `generated_content_is_current` compares them with what
# the build made, and the target `melodex_content_update` copies the build's into content/ and the
# contact sheet into docs/.
#
# The sounds are not made here: fluidsynth takes longer for them than the whole models-and-icons
# step, and they change rarely. They stay committed, made by melodex-sound-render by hand; the
# content check decodes each one, and `melodex_sounds` (not built by default) remakes them here.
#
# The content manifest (content/manifest.json: every file's size and checksum, which the game
# checks each file against before decoding it) is made from content/ as it is, whenever a file of
# it changed, and kept in content/ itself, so that an author who edits a file and builds gets a
# current manifest (commit it with the file; CI fails on a committed manifest that is out of date).
option(MELODEX_CONTENT_BUILD "Make the font atlas, the instruments' models and icons at build time" ON)
set(MELODEX_BUILD_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "The build tree's generated content")
set(src ${PROJECT_SOURCE_DIR}/content)
set(out ${MELODEX_BUILD_CONTENT_DIR})
if(NOT MELODEX_CONTENT_BUILD)
  return()
endif()

if(TARGET melodex-content-manifest)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${src}/*)
  list(FILTER content_files EXCLUDE REGEX "/manifest\\.json$|/\\.")
  add_custom_command(
    OUTPUT ${out}/manifest.json
    COMMAND melodex-content-manifest ${src} ${out}/manifest.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out}/manifest.json ${src}/manifest.json
    DEPENDS melodex-content-manifest ${content_files}
    COMMENT "Listing the content's files with their checksums in content/manifest.json")
  add_custom_target(melodex_content_manifest ALL DEPENDS ${out}/manifest.json)
endif()

# The screens: content/scenes/recipes/*.json -> melodex-screen-build -> scenes/<name>.scene.json,
# and the README's table of which components write and read each variable and event.
if(TARGET melodex-screen-build)
  file(GLOB screen_recipes CONFIGURE_DEPENDS ${src}/scenes/recipes/*.json)
  set(screen_files)
  foreach(recipe ${screen_recipes})
    get_filename_component(name ${recipe} NAME_WE)
    list(APPEND screen_files ${out}/scenes/${name}.scene.json)
  endforeach()
  add_custom_command(
    OUTPUT ${screen_files}
    COMMAND melodex-screen-build ${src}/scenes/recipes ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${screen_files}
    DEPENDS melodex-screen-build ${screen_recipes}
    COMMENT "Making the screens' scenes from their recipes")
  add_custom_target(melodex_screens ALL DEPENDS ${screen_files})
  set(screen_copies)
  foreach(file ${screen_files})
    file(RELATIVE_PATH relative ${out} ${file})
    list(APPEND screen_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${src}/${relative})
  endforeach()
  # Copies the made scenes over the committed ones and puts their wiring table into the README
  # (then commit them).
  add_custom_target(melodex_screens_update ${screen_copies} COMMAND melodex-content-manifest ${src}
                    COMMAND melodex-screen-build --wiring ${src} --readme ${PROJECT_SOURCE_DIR}/README.md --update
                    DEPENDS melodex_screens melodex-content-manifest
                    COMMENT "Copying the screens' scenes made from their recipes into content/scenes/, their wiring table into the README")
  if(MELODEX_TESTS)
    add_test(NAME wiring_table_is_current
             COMMAND melodex-screen-build --wiring ${src} --readme ${PROJECT_SOURCE_DIR}/README.md)
  endif()
endif()

if(NOT TARGET melodex-model-build OR NOT TARGET melodex-icon-render OR NOT TARGET melodex-font-atlas)
  return()
endif()
# Mesa keeps some allocations for the life of the process; a sanitised tool must not fail on them.
set(run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# The UI's fonts: Debian's fonts-dejavu-core (MELODEX_FONT_SOURCE_DIR, see tools/font_atlas), read
# by the tool only (the game reads the atlas).
set(fonts ${MELODEX_FONT_SOURCE_DIR}/DejaVuSans.ttf ${MELODEX_FONT_SOURCE_DIR}/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${src}/catalogue/*.json ${src}/scenes/*.json ${src}/ui/*.json
     ${src}/variables/*.json)
set(font_files ${out}/fonts/ui_font.png ${out}/fonts/ui_font.json)
add_custom_command(
  OUTPUT ${font_files}
  COMMAND ${run} $<TARGET_FILE:melodex-font-atlas> ${src} ${out} --regular ${MELODEX_FONT_SOURCE_DIR}/DejaVuSans.ttf
          --bold ${MELODEX_FONT_SOURCE_DIR}/DejaVuSans-Bold.ttf
  DEPENDS melodex-font-atlas ${fonts} ${texts}
  COMMENT "Baking the UI's font atlas"
  USES_TERMINAL)

file(GLOB recipes CONFIGURE_DEPENDS ${src}/models/recipes/*.json)
set(model_files)
set(glb_files)
foreach(recipe ${recipes})
  get_filename_component(name ${recipe} NAME_WE)
  list(APPEND glb_files ${out}/models/instruments/${name}.glb)
  list(APPEND model_files ${out}/models/instruments/${name}.glb ${out}/models/instruments/${name}.template.json)
endforeach()
add_custom_command(
  OUTPUT ${model_files}
  COMMAND ${run} $<TARGET_FILE:melodex-model-build> ${src}/models/recipes ${src}/models/materials.json ${out}
  DEPENDS melodex-model-build ${recipes} ${src}/models/materials.json
  COMMENT "Making the instruments' models from their recipes"
  USES_TERMINAL)

file(GLOB catalogue CONFIGURE_DEPENDS ${src}/catalogue/groups/*.asset.json ${src}/catalogue/instruments/*.asset.json)
set(icon_files ${out}/icons/instruments.png ${out}/icons/instruments.atlas.json ${out}/icons/groups.png
               ${out}/icons/groups.atlas.json)
# The program's own icon at the sizes content/icons/icons.json's "app" names (see MelodexAppIcons).
include(${PROJECT_SOURCE_DIR}/cmake/AppIcons.cmake)
melodex_app_icons(${src}/icons/icons.json app_icon_names)
foreach(name ${app_icon_names})
  list(APPEND icon_files ${out}/app/${name})
endforeach()
set(MELODEX_CONTACT_SHEET ${out}/models-contact-sheet.png)
add_custom_command(
  OUTPUT ${icon_files} ${MELODEX_CONTACT_SHEET}
  COMMAND ${run} $<TARGET_FILE:melodex-icon-render> ${src} ${out} ${out} --contact-sheet ${MELODEX_CONTACT_SHEET}
          --font ${out}/fonts/ui_font.json
  DEPENDS melodex-icon-render ${glb_files} ${src}/icons/icons.json ${catalogue} ${font_files}
  COMMENT "Rendering the instruments' icons"
  USES_TERMINAL)

add_custom_target(melodex_content ALL DEPENDS ${font_files} ${model_files} ${icon_files} ${MELODEX_CONTACT_SHEET})

# Copies what the build made over the committed copies (then commit them).
set(copies)
foreach(file ${font_files} ${model_files} ${icon_files})
  file(RELATIVE_PATH relative ${out} ${file})
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${src}/${relative})
endforeach()
add_custom_target(melodex_content_update
  ${copies}
  ${screen_copies}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MELODEX_CONTACT_SHEET} ${PROJECT_SOURCE_DIR}/docs/models-contact-sheet.png
  COMMAND melodex-content-manifest ${src}
  DEPENDS melodex_content melodex-content-manifest
  COMMENT "Copying the generated font atlas, models, icons and screens into content/ and the contact sheet into docs/, then listing content/ in its manifest")
if(TARGET melodex_screens)
  add_dependencies(melodex_content_update melodex_screens)
endif()

# The sounds, on demand: cmake --build --preset release --target melodex_sounds
if(TARGET melodex-sound-render)
  add_custom_target(melodex_sounds
    COMMAND $<TARGET_FILE:melodex-sound-render> ${src}/sounds/recipes.json ${src}
    DEPENDS melodex-sound-render
    COMMENT "Rendering every sound from content/sounds/recipes.json into content/"
    USES_TERMINAL)
endif()

if(MELODEX_TESTS)
  add_test(NAME generated_content_is_current
           COMMAND ${CMAKE_COMMAND} -DBUILT=${out} -DCOMMITTED=${src} -P ${PROJECT_SOURCE_DIR}/cmake/CompareContent.cmake)
endif()
