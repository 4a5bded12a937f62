# Everything the game reads at run time lands in <build>/resources, next to the executable.
add_custom_target(scene_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/scenes ${MEADOW_RESOURCES}/scenes
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/config ${MEADOW_RESOURCES}/config
  COMMENT "Copying scene data")
add_dependencies(meadow scene_data)
