# Build-time audio for the game.
#
#   add_subdirectory(tools/sound_synth)
#   include(cmake/sounds.cmake)
#   meadow_add_sounds(${CMAKE_BINARY_DIR}/resources)
#
# produces, under <OUTPUT_DIR>/audio:
#   Sounds/<name>.ogg             one per assets/sounds/<name>.json (rendered by sound_synth)
#   Music/<name>.ogg              one per assets/music/<name>.json
#   Talks/<base>_<language>.ogg   every row of assets/voice/lines.tsv, spoken by espeak-ng
# all Ogg Opus (48 kHz, the mixer's rate; bitrates in tools/sound_synth/src/opus_tool.h)
# and a target "sounds" (part of ALL) that builds them. Each output depends on its own source and
# on the synth, so editing one recipe re-renders one sound; voice lines are built one command per
# language (the table is one file, and a batch per language keeps the build fast).
include_guard(GLOBAL)

set(MEADOW_SOUND_ASSETS "${CMAKE_CURRENT_LIST_DIR}/../assets")
cmake_path(NORMAL_PATH MEADOW_SOUND_ASSETS)

function(_meadow_find_audio_tools)
  find_program(MEADOW_ESPEAK_NG espeak-ng)
  find_program(MEADOW_SOX sox)
  find_program(MEADOW_OPUSENC opusenc)
  if(NOT MEADOW_ESPEAK_NG OR NOT MEADOW_SOX OR NOT MEADOW_OPUSENC)
    message(FATAL_ERROR "meadow_add_sounds: espeak-ng, sox and opusenc are needed to build the game's audio "
              "(Debian packages: espeak-ng sox libsox-fmt-all opus-tools)")
  endif()
  if(NOT TARGET sound_synth)
    message(FATAL_ERROR "meadow_add_sounds: add_subdirectory(tools/sound_synth) before calling it")
  endif()
endfunction()

# Renders every recipe in <source_dir>/*.json with "sound_synth <verb>" into <out_dir>/<name>.ogg
# (Ogg Opus).
function(_meadow_add_rendered verb source_dir out_dir work_dir outputs_var)
  file(GLOB sources CONFIGURE_DEPENDS "${source_dir}/*.json")
  set(outputs)
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    set(output "${out_dir}/${name}.ogg")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND sound_synth ${verb} "${source}" "${output}" --opusenc "${MEADOW_OPUSENC}" --work-dir "${work_dir}/${verb}"
      DEPENDS "${source}" sound_synth
      COMMENT "Rendering ${verb} ${name}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()

# The base names in the first column of the voice-line table. Only that column is read here, so
# whatever the texts contain cannot upset CMake's list syntax. The match needs the newline: CMake
# anchors "^" at the start of each remaining search, which would also match every later column.
function(_meadow_voice_bases table bases_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(READ "${table}" content)
  string(REGEX MATCHALL "\n[a-z0-9_]+\t" matches "\n${content}")
  set(bases)
  foreach(match IN LISTS matches)
    string(STRIP "${match}" base)
    if(NOT base STREQUAL "base")
      list(APPEND bases "${base}")
    endif()
  endforeach()
  set(${bases_var} ${bases} PARENT_SCOPE)
endfunction()

# Rows of languages.tsv as "language;voice;pitch;speed" items joined by "|".
function(_meadow_voice_languages file languages_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(STRINGS "${file}" lines REGEX "^[a-z]")
  set(languages)
  foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    list(GET fields 0 language)
    if(NOT language STREQUAL "language")
      if(NOT count EQUAL 4)
        message(FATAL_ERROR "${file}: '${line}' needs 4 tab-separated fields: language voice pitch speed")
      endif()
      string(REPLACE ";" "|" item "${fields}")
      list(APPEND languages "${item}")
    endif()
  endforeach()
  set(${languages_var} ${languages} PARENT_SCOPE)
endfunction()

function(_meadow_add_voices out_dir work_dir outputs_var)
  set(table "${MEADOW_SOUND_ASSETS}/voice/lines.tsv")
  _meadow_voice_bases("${table}" bases)
  _meadow_voice_languages("${MEADOW_SOUND_ASSETS}/voice/languages.tsv" languages)
  set(all_outputs)
  foreach(item IN LISTS languages)
    string(REPLACE "|" ";" fields "${item}")
    list(GET fields 0 language)
    list(GET fields 1 voice)
    list(GET fields 2 pitch)
    list(GET fields 3 speed)
    set(outputs)
    foreach(base IN LISTS bases)
      list(APPEND outputs "${out_dir}/${base}_${language}.ogg")
    endforeach()
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND sound_synth voices "${table}" ${language} "${out_dir}"
          --voice ${voice} --pitch ${pitch} --speed ${speed}
          --espeak "${MEADOW_ESPEAK_NG}" --sox "${MEADOW_SOX}" --opusenc "${MEADOW_OPUSENC}" --work-dir "${work_dir}"
      DEPENDS "${table}" "${MEADOW_SOUND_ASSETS}/voice/languages.tsv" sound_synth
      COMMENT "Speaking the ${language} voice lines"
      VERBATIM)
    list(APPEND all_outputs ${outputs})
  endforeach()
  set(${outputs_var} ${all_outputs} PARENT_SCOPE)
endfunction()

function(meadow_add_sounds OUTPUT_DIR)
  _meadow_find_audio_tools()
  set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/sound_work")
  _meadow_add_rendered(sfx "${MEADOW_SOUND_ASSETS}/sounds" "${OUTPUT_DIR}/audio/Sounds" "${work_dir}" effects)
  _meadow_add_rendered(music "${MEADOW_SOUND_ASSETS}/music" "${OUTPUT_DIR}/audio/Music" "${work_dir}" music)
  _meadow_add_voices("${OUTPUT_DIR}/audio/Talks" "${work_dir}" talks)
  add_custom_target(sounds ALL DEPENDS ${effects} ${music} ${talks})
endfunction()
