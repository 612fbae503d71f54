# The smoke test runs the real program in tmux.
if(TARGET test_programs AND TARGET tessaly)
  add_dependencies(test_programs tessaly)
  target_compile_definitions(test_programs PRIVATE TESSALY_BINARY="$<TARGET_FILE:tessaly>")
endif()
if(TARGET test_programs AND TARGET dunmarch)
  add_dependencies(test_programs dunmarch)
  target_compile_definitions(test_programs PRIVATE DUNMARCH_BINARY="$<TARGET_FILE:dunmarch>")
endif()
