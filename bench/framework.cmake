# The framework's event bus and table loading.
dressup_bench(framework_bench ${CMAKE_CURRENT_LIST_DIR}/framework_bench.cpp)
target_link_libraries(framework_bench PRIVATE framework test_fakes)
target_compile_definitions(framework_bench PRIVATE DRESSUP_RESOURCE_DIR="${DRESSUP_RESOURCE_DIR}")
