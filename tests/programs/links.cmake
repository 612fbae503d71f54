target_link_libraries(test_programs PRIVATE tessaly_lib hesperan_lib dunmarch_lib palinor_lib gravelin_lib exambuilder dalloc_plain)
target_compile_definitions(test_programs PRIVATE DEMO_SOURCE="${CMAKE_SOURCE_DIR}/demo/DEMO.txt"
                           RUN_SCRIPT="${CMAKE_SOURCE_DIR}/run" DAY_FOLDER="${CMAKE_SOURCE_DIR}/demo/day")
# The fault sweep of the programs' writers.
target_sources(test_programs PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/library/faultsweep.cpp)
