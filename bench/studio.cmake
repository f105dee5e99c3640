# The studio in a whole game: its opening work on 20 cards, 30 props and 5 placements, and one
# frame with 6 looping characters and 30 props.
dressup_bench(studio_bench ${CMAKE_CURRENT_LIST_DIR}/studio_bench.cpp)
target_link_libraries(studio_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(studio_bench packaged_data)
endif()
