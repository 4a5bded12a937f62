# Build step for the art: every folder under assets/art/ becomes one texture atlas,
# <OUTPUT_DIR>/atlases/<folder>.webp (lossless, in strips for a large page; .png where cwebp is
# missing) plus <folder>.json,
# packed by tools/atlas_packer into <build>/art_pages and converted by cmake/webp_atlas.cmake.
#
#   add_subdirectory(tools/atlas_packer)
#   include(cmake/art.cmake)
#   meadow_add_art(art ${CMAKE_BINARY_DIR}/resources)
#
# Editing, adding or removing an SVG rebuilds only its atlas (the globs are re-checked on every
# build). With enable_testing() each atlas also gets a ctest "art_check_<folder>".

set(MEADOW_ART_SOURCE_DIR "${CMAKE_SOURCE_DIR}/assets/art" CACHE PATH "Folder of atlas folders of SVG art")

function(meadow_add_art target_name output_dir)
  if(NOT TARGET atlas_packer)
    message(FATAL_ERROR "meadow_add_art: no atlas_packer target; call add_subdirectory(tools/atlas_packer) first")
  endif()
  set(atlas_out "${output_dir}/atlases")
  set(pages "${CMAKE_BINARY_DIR}/art_pages")
  find_program(MEADOW_CWEBP cwebp)
  if(NOT MEADOW_CWEBP)
    message(STATUS "meadow_add_art: no cwebp (Debian package webp); atlases ship as PNG")
    set(MEADOW_CWEBP "")
  endif()
  file(GLOB atlas_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${MEADOW_ART_SOURCE_DIR}/*")
  list(SORT atlas_dirs)

  set(all_outputs "")
  foreach(dir IN LISTS atlas_dirs)
    if(NOT IS_DIRECTORY "${dir}")
      continue()
    endif()
    get_filename_component(atlas "${dir}" NAME)
    file(GLOB svgs CONFIGURE_DEPENDS "${dir}/*.svg")
    if(NOT svgs)
      message(WARNING "meadow_add_art: ${dir} has no .svg files; no atlas \"${atlas}\"")
      continue()
    endif()
    list(SORT svgs)
    # Globbed rather than tested with EXISTS so that adding the file later is noticed.
    file(GLOB extra_inputs CONFIGURE_DEPENDS "${dir}/atlas.json")
    set(png "${pages}/${atlas}.png")
    set(json "${pages}/${atlas}.json")
    add_custom_command(
      OUTPUT "${png}" "${json}"
      COMMAND atlas_packer "${dir}" "${pages}"
      DEPENDS atlas_packer ${svgs} ${extra_inputs}
      COMMENT "Packing atlas ${atlas}"
      VERBATIM)
    # The description is written last, after the page or its strips.
    add_custom_command(
      OUTPUT "${atlas_out}/${atlas}.json"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${atlas_out}"
      COMMAND ${CMAKE_COMMAND} -DCWEBP=${MEADOW_CWEBP} -DPNG=${png} -DJSON=${json}
              -DOUT_DIR=${atlas_out} -P "${CMAKE_SOURCE_DIR}/cmake/webp_atlas.cmake"
      DEPENDS "${png}" "${json}" "${CMAKE_SOURCE_DIR}/cmake/webp_atlas.cmake"
      COMMENT "Compressing atlas ${atlas}"
      VERBATIM)
    list(APPEND all_outputs "${atlas_out}/${atlas}.json")
    # Only takes effect where enable_testing() is called, before or after this function.
    add_test(NAME "art_check_${atlas}" COMMAND atlas_packer --check "${json}")
  endforeach()

  add_custom_target(${target_name} ALL DEPENDS ${all_outputs})
endfunction()
