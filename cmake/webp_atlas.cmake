# Build step: turns one packed atlas page into the lossless WebP the game ships, and writes the
# atlas description naming it. WebP lossless is about half the size of the PNG and decodes two to
# three times faster; -exact keeps the colour under transparent pixels, so every decoded pixel is
# the PNG's. Without cwebp the PNG ships as it is.
#
# A page of more than MAX_STRIP_PIXELS ships as full-width strips, top to bottom (<atlas>.<n>.webp,
# "strips" in the description): one WebP decodes on one thread only, and the strips of the
# largest page decode side by side in a fraction of its time, at about the same size.
#
#   cmake -DCWEBP=<path or empty> -DPNG=<page.png> -DJSON=<atlas.json> -DOUT_DIR=<dir> -P webp_atlas.cmake

set(MAX_STRIP_PIXELS 400000)

get_filename_component(atlas "${JSON}" NAME_WE)
file(READ "${JSON}" description)
file(GLOB stale "${OUT_DIR}/${atlas}.webp" "${OUT_DIR}/${atlas}.png" "${OUT_DIR}/${atlas}.[0-9]*.webp")
if(stale)
  file(REMOVE ${stale})
endif()

function(to_webp out)
  execute_process(
    COMMAND "${CWEBP}" -quiet -lossless -z 9 -exact -metadata none ${ARGN} "${PNG}" -o "${out}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "webp_atlas: cwebp could not convert ${PNG}")
  endif()
endfunction()

if(CWEBP)
  string(JSON width GET "${description}" width)
  string(JSON height GET "${description}" height)
  math(EXPR pixels "${width} * ${height}")
  if(pixels GREATER MAX_STRIP_PIXELS)
    math(EXPR count "(${pixels} + ${MAX_STRIP_PIXELS} - 1) / ${MAX_STRIP_PIXELS}")
    math(EXPR rows "(${height} + ${count} - 1) / ${count}")
    set(names "")
    set(y 0)
    set(n 0)
    while(y LESS height)
      math(EXPR left "${height} - ${y}")
      if(left LESS rows)
        set(h ${left})
      else()
        set(h ${rows})
      endif()
      to_webp("${OUT_DIR}/${atlas}.${n}.webp" -crop 0 ${y} ${width} ${h})
      list(APPEND names "\"${atlas}.${n}.webp\"")
      math(EXPR y "${y} + ${h}")
      math(EXPR n "${n} + 1")
    endwhile()
    list(JOIN names ", " strips)
    string(JSON description REMOVE "${description}" image)
    string(JSON description SET "${description}" strips "[${strips}]")
  else()
    to_webp("${OUT_DIR}/${atlas}.webp")
    string(JSON description SET "${description}" image "\"${atlas}.webp\"")
  endif()
else()
  file(COPY "${PNG}" DESTINATION "${OUT_DIR}")
  string(JSON description SET "${description}" image "\"${atlas}.png\"")
endif()
file(WRITE "${OUT_DIR}/${atlas}.json" "${description}\n")
