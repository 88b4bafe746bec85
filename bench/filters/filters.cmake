tintora_bench(filters_bench FiltersBench.cpp)
