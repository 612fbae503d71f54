target_link_libraries(test_tools PRIVATE exambuilder dalloc_plain)
target_compile_definitions(test_tools PRIVATE DEMO_SOURCE="${CMAKE_SOURCE_DIR}/demo/DEMO.txt")
