#pragma once
// Waits until the X server has handled every request the program sent it, so
// that a repaint is timed until its pixels are on the screen; returns at once
// on a platform that is no X server.
void RoundTrip();
