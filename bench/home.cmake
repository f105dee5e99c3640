# The home scene's save with 20 characters and a 30-object scene, in a whole headless game.
dressup_bench(home_cards_bench ${CMAKE_CURRENT_LIST_DIR}/home_cards_bench.cpp)
target_link_libraries(home_cards_bench PRIVATE dressup_app)
if(TARGET packaged_data)
  add_dependencies(home_cards_bench packaged_data)
endif()
