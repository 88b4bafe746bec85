tintora_bench(startup_bench StartupBench.cpp)
