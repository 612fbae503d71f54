# The question importer's benchmark: a generated 10,000-question import.
suite_benchmark(bench_gravelin ${CMAKE_CURRENT_LIST_DIR}/bench/importbench.cpp LINKS gravelin_lib dalloc_check)
