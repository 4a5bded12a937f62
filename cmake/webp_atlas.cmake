# Build step: turns one packed atlas page into the lossless WebP the game ships, and writes the
# atlas description naming it. WebP lossless is about half the size of the PNG and decodes two to
# three times faster; -exact keeps the colour under transparent pixels, so every decoded pixel is
# the PNG's. Without cwebp the PNG ships as it is.
#
#   cmake -DCWEBP=<path or empty> -DPNG=<page.png> -DJSON=<atlas.json> -DOUT_DIR=<dir> -P webp_atlas.cmake

get_filename_component(atlas "${JSON}" NAME_WE)
file(READ "${JSON}" description)
if(CWEBP)
  execute_process(
    COMMAND "${CWEBP}" -quiet -lossless -z 9 -exact -metadata none "${PNG}" -o "${OUT_DIR}/${atlas}.webp"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "webp_atlas: cwebp could not convert ${PNG}")
  endif()
  string(JSON description SET "${description}" image "\"${atlas}.webp\"")
  file(REMOVE "${OUT_DIR}/${atlas}.png")
else()
  file(COPY "${PNG}" DESTINATION "${OUT_DIR}")
  string(JSON description SET "${description}" image "\"${atlas}.png\"")
  file(REMOVE "${OUT_DIR}/${atlas}.webp")
endif()
file(WRITE "${OUT_DIR}/${atlas}.json" "${description}\n")
