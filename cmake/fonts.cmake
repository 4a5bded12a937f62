# The fonts the UI draws with: the system's Debian font packages cut down to the characters the
# game's texts use, as ${MEADOW_RESOURCES}/fonts/<Name>-Subset.ttf, <Name> being what scene data
# writes in a text's "font". SDL_ttf has no font fallback, so every script the game shows needs
# one of these:
#   DejaVuSans       Latin, Cyrillic and Arabic     (fonts-dejavu-core)
#   LohitDevanagari  Devanagari (Hindi)             (fonts-lohit-deva)
#
# tools/text_inventory lists the characters (text table, language names, the gate's sums, scene
# texts, the ASCII of numbers and diagnostics); pyftsubset (fonttools) keeps those glyphs, every
# glyph the layout tables reach from them (Arabic joining forms, Devanagari conjuncts) and the
# layout features and hinting, so the texts shape and render as with the whole fonts. Each font
# gets the whole character list and keeps what it has: a Hindi text drawn with Lohit needs its
# Latin digits and punctuation too. A different file name from the system's keeps the cut copy
# from passing for the packaged font.
#
# Include after the meadow and meadow_tests targets and tools/text_inventory exist; both then
# depend on the fonts.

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
find_program(MEADOW_PYFTSUBSET pyftsubset)
if(NOT MEADOW_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install the Debian package fonttools "
                      "(scripts/setup.sh does).")
endif()

file(GLOB_RECURSE meadow_scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json)
set(meadow_font_characters "${CMAKE_BINARY_DIR}/font_work/characters.txt")
add_custom_command(
  OUTPUT "${meadow_font_characters}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font_work"
  COMMAND text_inventory "${CMAKE_SOURCE_DIR}/scenes" "${meadow_font_characters}"
  DEPENDS text_inventory ${meadow_scene_files}
  COMMENT "Listing the characters of the game's texts"
  VERBATIM)

set(meadow_font_outputs "")
foreach(pair "DejaVuSans|${MEADOW_FONT_DEJAVU_SANS}" "LohitDevanagari|${MEADOW_FONT_LOHIT_DEVANAGARI}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(out "${MEADOW_RESOURCES}/fonts/${name}-Subset.ttf")
  # The empty box stays drawn for a character a font lacks, as the whole font draws it.
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${MEADOW_RESOURCES}/fonts"
    COMMAND ${MEADOW_PYFTSUBSET} "${source}" "--text-file=${meadow_font_characters}"
            "--output-file=${out}" "--layout-features=*" --notdef-outline --notdef-glyph "--drop-tables+=FFTM"
    DEPENDS "${source}" "${meadow_font_characters}"
    COMMENT "Cutting font ${name} to the game's characters"
    VERBATIM)
  list(APPEND meadow_font_outputs "${out}")
endforeach()

add_custom_target(fonts ALL DEPENDS ${meadow_font_outputs})
foreach(consumer meadow meadow_tests)
  if(TARGET ${consumer})
    add_dependencies(${consumer} fonts)
  endif()
endforeach()
