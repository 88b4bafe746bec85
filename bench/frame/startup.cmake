tintora_bench(startup_bench StartupBench.cpp)
tintora_bench(end_to_end_bench EndToEndBench.cpp)
