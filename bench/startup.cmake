# Whole-process start of `dressup --headless` to its first rendered frame (a script that quits at once).
dressup_bench(startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
add_dependencies(startup dressup)
target_compile_definitions(startup PRIVATE DRESSUP_PROGRAM="$<TARGET_FILE:dressup>")
