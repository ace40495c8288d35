# Fills the web page's folder (SITE): the shell's files, the
# content (CONTENT) under content/ without what only the tools read, first.bin and files.json:
#   {"version": "...", "first": [{"path": ..., "offset": ..., "size": ...}, ...],
#    "files": [{"path": ..., "size": ...}, ...]}
# "first" are the files the first screen needs before the game starts (every data asset and scene,
# the pictures but the tiles' icon atlas, the font atlas and the UI's sounds: the game reads them at
# once as the menus load), end to end in first.bin so that they come in one request; the rest are
# fetched on demand and cached once the page is idle. The music is not among them: the sound
# manager loads a track in the background when it is asked to play, so the menu's track is
# fetched right after the start and the others when their screens come. "soon" are the other pictures, which the game reads
# at once when it wants them (the tiles' icon atlas, the stage's): the page fetches them right
# after the start.
# The version (a hash of the code and of every file) names the service worker's cache.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE content_files RELATIVE ${CONTENT} ${CONTENT}/*)
list(SORT content_files)
set(hashes "")
file(SHA256 ${CODE} code_hash)
string(APPEND hashes "${code_hash}")
set(first "")
set(first_files "")
set(offset 0)
set(listing "")
set(soon "")
file(REMOVE_RECURSE ${SITE}/content)
foreach(path ${content_files})
  if(path MATCHES "^models/recipes/" OR path MATCHES "^scenes/recipes/" OR path MATCHES "(^|/)README\\.md$" OR path STREQUAL "models/materials.json")
    continue()
  endif()
  configure_file(${CONTENT}/${path} ${SITE}/content/${path} COPYONLY)
  file(SIZE ${CONTENT}/${path} size)
  file(SHA256 ${CONTENT}/${path} hash)
  string(APPEND hashes "${hash}")
  string(APPEND listing "    {\"path\": \"content/${path}\", \"size\": ${size}},\n")
  if(path MATCHES "\\.json$" OR (path MATCHES "^icons/[^/]*\\.png$" AND NOT path STREQUAL "icons/instruments.png") OR path MATCHES "^fonts/" OR path MATCHES "^sounds/ui/")
    string(APPEND first "    {\"path\": \"content/${path}\", \"offset\": ${offset}, \"size\": ${size}},\n")
    list(APPEND first_files ${CONTENT}/${path})
    math(EXPR offset "${offset} + ${size}")
  elseif(path MATCHES "\\.png$")
    string(APPEND soon "    \"content/${path}\",\n")
  endif()
endforeach()
file(GLOB shell_files RELATIVE ${SHELL} ${SHELL}/*)
foreach(name ${shell_files})
  file(SHA256 ${SHELL}/${name} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
foreach(name ${shell_files})
  if(name STREQUAL "sw.js")
    file(READ ${SHELL}/${name} text)
    string(REPLACE "@MELODEX_VERSION@" "${version}" text "${text}")
    file(WRITE ${SITE}/${name} "${text}")
  else()
    configure_file(${SHELL}/${name} ${SITE}/${name} COPYONLY)
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${first_files} OUTPUT_FILE ${SITE}/first.bin RESULT_VARIABLE failed)
file(SIZE ${SITE}/first.bin packed)
if(failed OR NOT packed EQUAL offset)
  message(FATAL_ERROR "first.bin: ${packed} bytes written of ${offset}")
endif()
string(REGEX REPLACE ",\n$" "\n" first "${first}")
string(REGEX REPLACE ",\n$" "\n" soon "${soon}")
string(REGEX REPLACE ",\n$" "\n" listing "${listing}")
file(WRITE ${SITE}/files.json "{\n  \"version\": \"${version}\",\n  \"first\": [\n${first}  ],\n  \"soon\": [\n${soon}  ],\n  \"files\": [\n${listing}  ]\n}\n")
