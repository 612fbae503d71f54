# The test-only program that the tmux test runs, and the benchmark of the
# bytes the terminal backend sends.
add_executable(keyshow ${CMAKE_CURRENT_LIST_DIR}/keyshow.cpp)
target_link_libraries(keyshow PRIVATE platform)
if(TARGET test_platform)
  add_dependencies(test_platform keyshow)
  target_compile_definitions(test_platform PRIVATE KEYSHOW_PROGRAM="$<TARGET_FILE:keyshow>")
endif()

suite_benchmark(terminal_bytes ${CMAKE_CURRENT_LIST_DIR}/terminal_bytes.cpp LINKS platform)
