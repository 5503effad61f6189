# vorkast_add_widget_library(<target> [FOLDERS <folder>...]): a static library of the *.cpp, *.h
# and *.ui files in the given folders below the calling CMakeLists.txt (by default its own),
# main.cpp left out. Each folder is on the include path, so files include each other by name.
# The forms are compiled by uic through qt_wrap_ui rather than AUTOUIC, which misses a form added
# to an existing build folder.
function(vorkast_add_widget_library target)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  set(sources)
  set(forms)
  set(folders)
  foreach(folder IN LISTS ARG_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    string(REGEX REPLACE "/$" "" folder "${folder}")
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    file(GLOB folder_forms CONFIGURE_DEPENDS ${folder}/*.ui)
    list(APPEND sources ${folder_sources})
    list(APPEND forms ${folder_forms})
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  qt_wrap_ui(form_headers ${forms})
  add_library(${target} STATIC ${sources} ${form_headers})
  set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  target_include_directories(${target} PUBLIC ${folders} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
