# The smoke tests run the real programs in tmux.
if(TARGET test_programs AND TARGET tessaly)
  add_dependencies(test_programs tessaly)
  target_compile_definitions(test_programs PRIVATE TESSALY_BINARY="$<TARGET_FILE:tessaly>")
endif()
if(TARGET test_programs AND TARGET hesperan)
  add_dependencies(test_programs hesperan)
  target_compile_definitions(test_programs PRIVATE HESPERAN_BINARY="$<TARGET_FILE:hesperan>")
endif()
