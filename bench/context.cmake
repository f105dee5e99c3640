# Start and stop of a whole game context in one process (no drawing).
dressup_bench(context_bench ${CMAKE_CURRENT_LIST_DIR}/context_bench.cpp)
target_link_libraries(context_bench PRIVATE dressup_app)
