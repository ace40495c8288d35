# The desktop install (`cmake --install`) and its Debian package (`cpack -G DEB`), by the XDG
# conventions:
#   bin/melodex                                               the program
#   share/melodex/content/                                    what the game reads (not the recipes),
#                                                             the window's icons (app/) among it
#   share/applications/org.melodex.Melodex.desktop            the launcher's entry
#   share/icons/hicolor/<N>x<N>/apps/org.melodex.Melodex.png  its icon, 32 to 512 px (content/app/)
#   share/metainfo/org.melodex.Melodex.metainfo.xml           AppStream metadata (software centres)
# The program finds its content at ../share/melodex/content from its own folder (apps/melodex/main.cpp).
# Tests: the entry and the metadata validated (desktop-file-validate, appstreamcli), and the
# program installed into a scratch prefix and run headless from there.
if(MELODEX_WEB)
  return()
endif()
include(GNUInstallDirs)
set(MELODEX_APP_ID org.melodex.Melodex)
set(MELODEX_RELEASE_DATE 2027-01-04) # of this version
set(installed_content ${CMAKE_INSTALL_DATADIR}/melodex/content)
file(RELATIVE_PATH content_from_program /${CMAKE_INSTALL_BINDIR} /${installed_content})
target_compile_definitions(melodex PRIVATE MELODEX_VERSION="${PROJECT_VERSION}"
                           MELODEX_INSTALLED_CONTENT_DIR="${content_from_program}")

install(TARGETS melodex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${installed_content}
        PATTERN recipes EXCLUDE PATTERN README.md EXCLUDE PATTERN materials.json EXCLUDE)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
install(FILES ${linux}/${MELODEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${linux}/${MELODEX_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MELODEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MELODEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon theme's standard sizes among those the content build makes.
foreach(size 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/content/app/melodex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${MELODEX_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME melodex)
set(CPACK_PACKAGE_VENDOR "The Melodex developers")
set(CPACK_PACKAGE_CONTACT "The Melodex developers <melodex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game about musical instruments")
set(CPACK_PACKAGE_DESCRIPTION "See a musical instrument in 3D, hear it, and spell its name from shuffled letters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the libraries' packages, read from the program by dpkg-shlibdeps
# Drawing in software where the machine has no GPU driver of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(MELODEX_TESTS)
  find_program(MELODEX_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(MELODEX_APPSTREAMCLI appstreamcli)
  if(MELODEX_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_is_valid COMMAND ${MELODEX_DESKTOP_FILE_VALIDATE} ${linux}/${MELODEX_APP_ID}.desktop)
    set_tests_properties(desktop_entry_is_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
  endif()
  if(MELODEX_APPSTREAMCLI)
    add_test(NAME appstream_metadata_is_valid
             COMMAND ${MELODEX_APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/${MELODEX_APP_ID}.metainfo.xml)
  endif()
  add_test(NAME installed_program_runs_from_its_prefix
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                   -DVERSION=${PROJECT_VERSION} -DAPP_ID=${MELODEX_APP_ID} -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
  set_tests_properties(installed_program_runs_from_its_prefix PROPERTIES TIMEOUT 600)
endif()
