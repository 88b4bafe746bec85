tintora_bench(canvas_bench CanvasBench.cpp)
