# The skeletal runtime: one frame (update, apply, world transforms) of 20 characters of 40 bones.
dressup_bench(anim_bench ${CMAKE_CURRENT_LIST_DIR}/anim_bench.cpp)
target_link_libraries(anim_bench PRIVATE engine_anim)
