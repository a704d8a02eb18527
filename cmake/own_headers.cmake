# Each library target exposes its own folder's headers and no others: a file includes a header as
# "<folder>/<name>.h" and finds it only when the header lies in its own folder or in the folder of a
# target it links. The project root is on no library's include path; each target has an include
# folder of its own in the build tree that holds links to its folder's headers, under the folder's
# name (so "cli/qt/" headers are not seen through "cli/"). Which folders may include which is checked
# by tools/check-layers.py (run by scripts/test.sh).
function(tg_own_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
