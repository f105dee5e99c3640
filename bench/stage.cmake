dressup_bench(stage_bench ${CMAKE_CURRENT_LIST_DIR}/stage_bench.cpp)
target_link_libraries(stage_bench PRIVATE stage engine_assets engine_render engine_ui)
target_compile_definitions(stage_bench PRIVATE DRESSUP_PACKAGED_DIR="${DRESSUP_PACKAGED_DIR}"
  DRESSUP_RESOURCE_DIR="${DRESSUP_RESOURCE_DIR}")
if(TARGET packaged_data)
  add_dependencies(stage_bench packaged_data)
endif()
