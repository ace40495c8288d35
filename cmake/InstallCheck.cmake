# Installs the build (BUILD) into a scratch prefix (PREFIX) and checks it the way a user meets it:
# every file where the XDG conventions put it, `melodex --version`, and the program run headless
# from there, with the build tree's content out of reach (its own content folder is the one used).
#   cmake -DBUILD=build/test -DPREFIX=/tmp/p -DVERSION=1.0.0 -DAPP_ID=org.melodex.Melodex -P cmake/InstallCheck.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} failed")
endif()
foreach(file bin/melodex share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/512x512/apps/${APP_ID}.png
             share/melodex/content/manifest.json share/melodex/content/fonts/ui_font.json
             share/melodex/content/app/melodex-48.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file}: not installed")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/melodex/content/models/recipes)
  message(FATAL_ERROR "the models' recipes are installed: only the tools read them")
endif()
execute_process(COMMAND ${PREFIX}/bin/melodex --version OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
if(failed OR NOT printed STREQUAL "melodex ${VERSION}\n")
  message(FATAL_ERROR "melodex --version printed '${printed}' (exit ${failed}), not 'melodex ${VERSION}'")
endif()
# Run from elsewhere, so that nothing relative to the build tree is found by chance.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${PREFIX}/bin/melodex --headless --frames 30 --prefs ${PREFIX}/prefs.dat
                WORKING_DIRECTORY ${PREFIX} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
if(failed OR err MATCHES "[Ee]rror")
  message(FATAL_ERROR "the installed program failed (exit ${failed}):\n${out}\n${err}")
endif()
message("installed into ${PREFIX}: melodex ${VERSION} ran 30 frames from its own content")
