# Static libraries whose components register themselves from static initialisers: link them
# whole, or the linker drops the registrations of components nothing names directly.
function(meadow_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
