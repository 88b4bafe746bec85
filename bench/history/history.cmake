tintora_bench(history_bench HistoryBench.cpp)
