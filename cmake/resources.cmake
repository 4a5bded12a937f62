# Everything the game reads at run time lands in <build>/resources, next to the executable.
# Scene data goes through tools/scene_minifier (a third less to ship and to read); config is
# copied as it is.
file(GLOB_RECURSE meadow_scene_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*)
set(meadow_scene_stamp ${CMAKE_BINARY_DIR}/scene_data.stamp)
add_custom_command(OUTPUT ${meadow_scene_stamp}
  COMMAND scene_minifier ${CMAKE_SOURCE_DIR}/scenes ${MEADOW_RESOURCES}/scenes
  COMMAND ${CMAKE_COMMAND} -E touch ${meadow_scene_stamp}
  DEPENDS scene_minifier ${meadow_scene_sources}
  COMMENT "Packing the scene data")
add_custom_target(scene_data ALL
  DEPENDS ${meadow_scene_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/config ${MEADOW_RESOURCES}/config
  COMMENT "Copying the config data")
add_dependencies(meadow scene_data)
