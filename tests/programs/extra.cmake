# The smoke tests and the school day run the real programs in tmux: each
# program's path is <NAME>_BINARY.
foreach(program tessaly hesperan gravelin dunmarch palinor mkexam)
  if(TARGET test_programs AND TARGET ${program})
    add_dependencies(test_programs ${program})
    string(TOUPPER ${program} name)
    target_compile_definitions(test_programs PRIVATE ${name}_BINARY="$<TARGET_FILE:${program}>")
  endif()
endforeach()
