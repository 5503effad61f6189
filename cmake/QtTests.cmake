# vorkast_add_qtest(NAME <name> SOURCES <files...> LIBS <libs...> [LOCKS <resources...>])
# One Qt Test executable, run by CTest on the offscreen platform. Tests that bind a fixed
# port name it under LOCKS so that CTest never runs two of them at once. A test that creates the
# force program's engine starts its telemetry thread, which binds the simulators' UDP ports and
# polls port 8111: it takes both udp_ports and http_8111.
function(vorkast_add_qtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
  if(ARG_LOCKS)
    set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK "${ARG_LOCKS}")
  endif()
endfunction()
