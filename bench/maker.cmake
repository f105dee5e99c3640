# The home screen in a whole game: its build from the save files, and a frame of a busy home scene.
dressup_bench(maker_bench ${CMAKE_CURRENT_LIST_DIR}/maker_bench.cpp)
target_link_libraries(maker_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(maker_bench packaged_data)
endif()
