# The container's benchmark: saving and loading a bank of 10,000 questions.
suite_benchmark(bench_newfile ${CMAKE_CURRENT_LIST_DIR}/bench/qbbench.cpp LINKS newfile dalloc_plain)
