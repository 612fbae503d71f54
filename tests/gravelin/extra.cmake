# The question importer's benchmark: a generated 10,000-question import, on
# the headless screen and by the real program in a pseudo-terminal.
suite_benchmark(bench_gravelin ${CMAKE_CURRENT_LIST_DIR}/bench/importbench.cpp LINKS gravelin_lib dalloc_check util)
if(TARGET gravelin)
  add_dependencies(bench_gravelin gravelin)
  target_compile_definitions(bench_gravelin PRIVATE GRAVELIN_BINARY="$<TARGET_FILE:gravelin>")
endif()
