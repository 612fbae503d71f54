# The container needs an allocation build: tests use the plain one.
target_link_libraries(test_newfile PRIVATE newfile dalloc_plain)
