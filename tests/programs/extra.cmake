# The smoke test runs the real program in tmux.
if(TARGET test_programs AND TARGET tessaly)
  add_dependencies(test_programs tessaly)
  target_compile_definitions(test_programs PRIVATE TESSALY_BINARY="$<TARGET_FILE:tessaly>")
endif()
