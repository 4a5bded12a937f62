# The fonts the UI draws with, copied from the system's Debian font packages into
# ${MEADOW_RESOURCES}/fonts/<Name>.ttf, <Name> being what scene data writes in a text's "font".
# SDL_ttf has no font fallback, so every script the game shows needs one of these:
#   DejaVuSans       Latin, Cyrillic and Arabic     (fonts-dejavu-core)
#   LohitDevanagari  Devanagari (Hindi)             (fonts-lohit-deva)
#
# Include after the meadow and meadow_tests targets exist; both then depend on the copies.

set(MEADOW_FONT_SEARCH_ROOTS /usr/share/fonts /usr/local/share/fonts)

function(meadow_find_font var file package suffix)
  find_file(${var} ${file} PATHS ${MEADOW_FONT_SEARCH_ROOTS} PATH_SUFFIXES ${suffix} NO_DEFAULT_PATH)
  if(NOT ${var})
    string(JOIN ", " roots ${MEADOW_FONT_SEARCH_ROOTS})
    message(FATAL_ERROR "Font ${file} not found under ${roots}: install the Debian package "
                        "${package} (scripts/setup.sh does).")
  endif()
endfunction()

meadow_find_font(MEADOW_FONT_DEJAVU_SANS DejaVuSans.ttf fonts-dejavu-core truetype/dejavu)
meadow_find_font(MEADOW_FONT_LOHIT_DEVANAGARI Lohit-Devanagari.ttf fonts-lohit-deva
                 truetype/lohit-devanagari)

set(meadow_font_outputs "")
foreach(pair "DejaVuSans|${MEADOW_FONT_DEJAVU_SANS}" "LohitDevanagari|${MEADOW_FONT_LOHIT_DEVANAGARI}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(out "${MEADOW_RESOURCES}/fonts/${name}.ttf")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${out}"
    DEPENDS "${source}"
    COMMENT "Bundling font ${name}"
    VERBATIM)
  list(APPEND meadow_font_outputs "${out}")
endforeach()

add_custom_target(fonts ALL DEPENDS ${meadow_font_outputs})
foreach(consumer meadow meadow_tests)
  if(TARGET ${consumer})
    add_dependencies(${consumer} fonts)
  endif()
endforeach()
