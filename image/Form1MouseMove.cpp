#include "image/Form1.h"

// The drawing tools run here.
void Form1::Pc_MouseMove(int, int, float, float) {}
