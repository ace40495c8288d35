# Fills the web page's folder (SITE): the shell's files (the page's script inside index.html), the
# content (CONTENT) under content/ without what only the tools read, first.bin and files.json:
#   {"version": "...", "first": [{"path": ..., "offset": ..., "size": ..., "xxh3": ...}, ...],
#    "soon": [path, ...], "files": [{"path": ..., "size": ..., "xxh3": ...}, ...]}
# (xxh3: the file's checksum from content/manifest.json, which the service worker keys its copy
# by, so that a new build's unchanged files are not fetched again).
# first.bin opens with one line of JSON, {"first": [{"path", "offset", "size"}...], "soon": [...]},
# so that the page needs nothing else to start; offsets count from after that line.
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
set(first_head "")
set(soon_head "")
set(offset 0)
set(listing "")
set(soon "")
file(READ ${CONTENT}/manifest.json manifest)
set(wanted "")
foreach(path ${content_files})
  if(path MATCHES "^models/recipes/" OR path MATCHES "^scenes/recipes/" OR path MATCHES "(^|/)README\\.md$" OR path STREQUAL "models/materials.json")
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
    string(APPEND first_head "{\"path\":\"content/${path}\",\"offset\":${offset},\"size\":${size}},")
    list(APPEND first_files ${CONTENT}/${path})
    math(EXPR offset "${offset} + ${size}")
  elseif(path MATCHES "\\.png$")
    string(APPEND soon "    \"content/${path}\",\n")
    string(APPEND soon_head "\"content/${path}\",")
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
# The page's own script goes inside index.html (one request less before the game starts).
foreach(name ${shell_files})
  if(name STREQUAL "index.html")
    file(READ ${SHELL}/index.html page)
    file(READ ${SHELL}/melodex-page.js script)
    if(script MATCHES "</script")
      message(FATAL_ERROR "melodex-page.js: it cannot be put inside index.html while it holds '</script'")
    endif()
    string(REPLACE "<script src=\"melodex-page.js\"></script>" "<script>\n${script}</script>" inlined "${page}")
    if(inlined STREQUAL page)
      message(FATAL_ERROR "index.html: no <script src=\"melodex-page.js\"></script> to put the page's script in")
    endif()
    file(WRITE ${SITE}/index.html.new "${inlined}")
    file(COPY_FILE ${SITE}/index.html.new ${SITE}/index.html ONLY_IF_DIFFERENT) # unchanged: its time kept
    file(REMOVE ${SITE}/index.html.new)
  elseif(NOT name STREQUAL "melodex-page.js")
    file(COPY_FILE ${SHELL}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()
file(REMOVE ${SITE}/melodex-page.js)
# first.bin: one line of JSON listing its files (path, offset after that line, size) and the
# pictures to fetch soon after the start, then the files end to end.
string(REGEX REPLACE ",$" "" first_head "${first_head}")
string(REGEX REPLACE ",$" "" soon_head "${soon_head}")
file(WRITE ${SITE}/first.head "{\"first\":[${first_head}],\"soon\":[${soon_head}]}\n")
file(SIZE ${SITE}/first.head head_size)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${SITE}/first.head ${first_files} OUTPUT_FILE ${SITE}/first.bin RESULT_VARIABLE failed)
file(REMOVE ${SITE}/first.head)
file(SIZE ${SITE}/first.bin packed)
math(EXPR expected "${head_size} + ${offset}")
if(failed OR NOT packed EQUAL expected)
  message(FATAL_ERROR "first.bin: ${packed} bytes written of ${expected}")
endif()
string(REGEX REPLACE ",\n$" "\n" first "${first}")
string(REGEX REPLACE ",\n$" "\n" soon "${soon}")
string(REGEX REPLACE ",\n$" "\n" listing "${listing}")
file(WRITE ${SITE}/files.json "{\n  \"version\": \"${version}\",\n  \"first\": [\n${first}  ],\n  \"soon\": [\n${soon}  ],\n  \"files\": [\n${listing}  ]\n}\n")
