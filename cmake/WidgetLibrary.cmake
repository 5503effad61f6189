# vorkast_add_widget_library(<target>): a static library of the *.cpp, *.h and *.ui files beside
# the calling CMakeLists.txt, main.cpp left out. The forms are compiled by uic through
# qt_wrap_ui rather than AUTOUIC, which misses a form added to an existing build folder.
function(vorkast_add_widget_library target)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
  file(GLOB forms CONFIGURE_DEPENDS *.ui)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  qt_wrap_ui(form_headers ${forms})
  add_library(${target} STATIC ${sources} ${form_headers})
  set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                                       PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
