dressup_bench(picture_bench ${CMAKE_CURRENT_LIST_DIR}/picture_bench.cpp)
target_link_libraries(picture_bench PRIVATE engine_render test_pictures)
