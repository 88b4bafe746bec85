tintora_bench(view_bench ViewBench.cpp)
