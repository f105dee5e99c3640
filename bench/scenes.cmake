# The scene editor in a whole game: opening an edited scene, tab switches, a drag and a save.
dressup_bench(scenes_bench ${CMAKE_CURRENT_LIST_DIR}/scenes_bench.cpp)
target_link_libraries(scenes_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(scenes_bench packaged_data)
endif()
