if(TARGET state_rig)
  dressup_bench(rig_bench rig_bench.cpp)
  target_link_libraries(rig_bench PRIVATE state_rig)
  target_compile_definitions(rig_bench PRIVATE
    DRESSUP_RESOURCE_DIR="${DRESSUP_RESOURCE_DIR}"
    DRESSUP_PACKAGED_DIR="${DRESSUP_PACKAGED_DIR}")
  if(TARGET packaged_data)
    add_dependencies(rig_bench packaged_data)
  endif()
endif()
