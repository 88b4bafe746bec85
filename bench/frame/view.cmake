tintora_bench(view_bench ViewBench.cpp ../support/RoundTrip.cpp)
find_package(X11 REQUIRED)
target_link_libraries(view_bench PRIVATE X11::X11)
