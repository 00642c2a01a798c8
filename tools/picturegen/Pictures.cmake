# cw_pictures(TARGET <library> MANIFEST <file> [MENUS <dir>])
# Draws the pictures listed in the manifest at build time and embeds them,
# with every file of the menus folder (as "Menus/<file>"), into the library,
# registered under its instance handle when it loads.
function(cw_pictures)
  cmake_parse_arguments(A "" "TARGET;MANIFEST;MENUS" "" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}_pictures)
  set(out_cpp ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}_resources.cpp)
  set(menu_args "")
  set(menu_files "")
  if(A_MENUS AND EXISTS ${A_MENUS})
    file(GLOB menu_files CONFIGURE_DEPENDS ${A_MENUS}/*)
    set(menu_args --embed-dir ${A_MENUS} Menus)
  endif()
  add_custom_command(
    OUTPUT ${out_cpp}
    # The font library's process-lifetime caches are no leak of the tool.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:picturegen> --manifest ${A_MANIFEST} --out-dir ${out_dir} --cpp ${out_cpp} ${menu_args}
    DEPENDS picturegen ${A_MANIFEST} ${menu_files}
    COMMENT "Drawing the pictures of ${A_TARGET}"
    VERBATIM)
  # Embedded data, compiled on its own rather than in a batch of the
  # library's sources: it is large and shares no headers with them.
  set_source_files_properties(${out_cpp} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${A_TARGET} PRIVATE ${out_cpp})
  target_link_libraries(${A_TARGET} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
