# A frame of the real title screen drawn by the software (offscreen) backend at 1920x1080.
dressup_bench(frame_bench ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE dressup_app)
