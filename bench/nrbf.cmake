dressup_bench(nrbf_bench nrbf_bench.cpp)
target_link_libraries(nrbf_bench PRIVATE engine_store state_records nlohmann_json::nlohmann_json)
# The bench times mono's binary formatter on the same records, through the C# peer program.
get_property(nrbf_peer_program GLOBAL PROPERTY DRESSUP_NRBF_PEER_PROGRAM)
target_compile_definitions(nrbf_bench PRIVATE
  DRESSUP_MONO="${DRESSUP_MONO}"
  DRESSUP_NRBF_PEER_PROGRAM="${nrbf_peer_program}")
if(TARGET nrbf_peer_program)
  add_dependencies(nrbf_bench nrbf_peer_program)
endif()
