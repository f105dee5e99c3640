# The studio's slide view in a whole game: opening twenty full slots, one show step, a slot save.
dressup_bench(studio_slides_bench ${CMAKE_CURRENT_LIST_DIR}/studio_slides_bench.cpp)
target_link_libraries(studio_slides_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(studio_slides_bench packaged_data)
endif()
