# The ad layer in a running game: a partner event, a reward delivery, the house video.
dressup_bench(ads_bench ${CMAKE_CURRENT_LIST_DIR}/ads_bench.cpp)
target_link_libraries(ads_bench PRIVATE dressup_app ads)
