# The dress-up editor in a whole game: tab switches, wear taps and saves.
dressup_bench(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE dressup_app)
# It opens the real screen, which needs the generated art.
if(TARGET packaged_data)
  add_dependencies(editor_bench packaged_data)
endif()
