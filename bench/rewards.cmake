# The reward popup's open-to-destroy, the gold shop's build and the gold dialog's show.
dressup_bench(rewards_bench ${CMAKE_CURRENT_LIST_DIR}/rewards_bench.cpp)
target_link_libraries(rewards_bench PRIVATE rewards test_fakes test_support)
target_compile_definitions(rewards_bench PRIVATE DRESSUP_RESOURCE_DIR="${DRESSUP_RESOURCE_DIR}"
  DRESSUP_PACKAGED_DIR="${DRESSUP_PACKAGED_DIR}")
