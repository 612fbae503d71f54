target_link_libraries(test_library PRIVATE dalloc_plain)
if(TARGET library)
  target_link_libraries(test_library PRIVATE library)
endif()
