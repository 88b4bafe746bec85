tintora_bench(effects_bench EffectsBench.cpp)
