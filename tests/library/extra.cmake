# The checking allocation build links instead of the plain one, so its tests
# are a binary of their own.
file(GLOB checking_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/checking/*.cpp)
add_executable(test_dalloc_check ${checking_sources})
target_include_directories(test_dalloc_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_dalloc_check PRIVATE dalloc_check GTest::gtest_main)
gtest_discover_tests(test_dalloc_check DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
