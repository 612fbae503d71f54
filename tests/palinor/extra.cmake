# The smoke test runs the real program in tmux.
if(TARGET test_palinor AND TARGET palinor)
  add_dependencies(test_palinor palinor)
  target_compile_definitions(test_palinor PRIVATE PALINOR_BINARY="$<TARGET_FILE:palinor>")
endif()
