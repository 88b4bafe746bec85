tintora_bench(drawing_bench DrawingBench.cpp)
