# The slide show screen in a whole game: the strip's picture to PNG bytes, and one step of a show.
dressup_bench(slides_bench ${CMAKE_CURRENT_LIST_DIR}/slides_bench.cpp)
target_link_libraries(slides_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(slides_bench packaged_data)
endif()
