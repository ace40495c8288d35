# The file names of the program's own icon (made by melodex-icon-render into content/app/), read
# from content/icons/icons.json's "app": melodex-<size>.png for each of "sizes", and
# melodex-maskable-<size>.png for each of "maskable". The content build, the web page's folder and
# the desktop install all take the list from here.
function(melodex_app_icons settings out_names)
  file(READ ${settings} text)
  set(names "")
  foreach(kind sizes maskable)
    string(JSON count LENGTH "${text}" app ${kind})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON size GET "${text}" app ${kind} ${i})
      if(kind STREQUAL "sizes")
        list(APPEND names melodex-${size}.png)
      else()
        list(APPEND names melodex-maskable-${size}.png)
      endif()
    endforeach()
  endforeach()
  set(${out_names} ${names} PARENT_SCOPE)
endfunction()
