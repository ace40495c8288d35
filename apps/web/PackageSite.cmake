# Fills the web page's folder (SITE): the shell's files, the
# content (CONTENT) under content/ without what only the tools read, first.bin and files.json:
#   {"version": "...", "first": [{"path": ..., "offset": ..., "size": ..., "xxh3": ...}, ...],
#    "soon": [path, ...], "files": [{"path": ..., "size": ..., "xxh3": ...}, ...]}
# (xxh3: the file's checksum from content/manifest.json, which the service worker keys its copy
# by, so that a new build's unchanged files are not fetched again).
# "first" are the files the first screen needs before the game starts (every data asset and scene,
# the pictures but the tiles' icon atlas, the font atlas and the UI's sounds: the game reads them at
# once as the menus load), end to end in first.bin so that they come in one request; the rest are
# fetched on demand and cached once the page is idle. The music is not among them: the sound
# manager loads a track in the background when it is asked to play, so the menu's track is
# fetched right after the start and the others when their screens come. "soon" are the other pictures, which the game reads
# at once when it wants them (the tiles' icon atlas, the stage's): the page fetches them right
# after the start.
# The version (a hash of the code and of every file) tells one build from another; the service
# worker keeps content files by their checksums, not by the version.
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
file(READ ${CONTENT}/manifest.json manifest)
set(wanted "")
foreach(path ${content_files})
  if(path MATCHES "^models/recipes/" OR path MATCHES "(^|/)README\\.md$" OR path STREQUAL "models/materials.json")
    continue()
  endif()
  if(path MATCHES "^app/") # the program's icon: the page's, beside it (below)
    get_filename_component(name ${path} NAME)
    file(MAKE_DIRECTORY ${SITE}/icons)
    file(COPY_FILE ${CONTENT}/${path} ${SITE}/icons/${name} ONLY_IF_DIFFERENT)
    continue()
  endif()
  # Copied only when it differs: an unchanged file keeps its time, so its compressed copies stay.
  get_filename_component(folder ${SITE}/content/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${CONTENT}/${path} ${SITE}/content/${path} ONLY_IF_DIFFERENT)
  list(APPEND wanted ${SITE}/content/${path})
  file(SIZE ${CONTENT}/${path} size)
  file(SHA256 ${CONTENT}/${path} hash)
  string(APPEND hashes "${hash}")
  string(SUBSTRING ${hash} 0 16 xxh3) # the manifest does not list itself
  if(NOT path STREQUAL "manifest.json")
    string(JSON xxh3 ERROR_VARIABLE missing GET "${manifest}" files "${path}" xxh3)
    if(missing)
      message(FATAL_ERROR "content/manifest.json does not list ${path}: build the native content first")
    endif()
  endif()
  string(APPEND listing "    {\"path\": \"content/${path}\", \"size\": ${size}, \"xxh3\": \"${xxh3}\"},\n")
  if(path MATCHES "\\.json$" OR (path MATCHES "^icons/[^/]*\\.png$" AND NOT path STREQUAL "icons/instruments.png") OR path MATCHES "^fonts/" OR path MATCHES "^sounds/ui/")
    string(APPEND first "    {\"path\": \"content/${path}\", \"offset\": ${offset}, \"size\": ${size}, \"xxh3\": \"${xxh3}\"},\n")
    list(APPEND first_files ${CONTENT}/${path})
    math(EXPR offset "${offset} + ${size}")
  elseif(path MATCHES "\\.png$")
    string(APPEND soon "    \"content/${path}\",\n")
  endif()
endforeach()
# What an earlier build copied and this one does not (the compressed copies go with their files).
file(GLOB_RECURSE copied ${SITE}/content/*)
foreach(file ${copied})
  if(NOT file MATCHES "\\.(br|gz)$" AND NOT file IN_LIST wanted)
    file(REMOVE ${file})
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
  file(COPY_FILE ${SHELL}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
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
