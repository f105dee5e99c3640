# The UI runtime: update + layout of a 300-node screen, and instantiating a 300-node template.
dressup_bench(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE engine_ui engine_render)
