#pragma once
// The program's style: Fusion, but for the caption of the active child window.
// Fusion writes it white on a bar of the desktop's highlight colour whatever
// that colour is, so that under a high-contrast scheme with a yellow highlight
// it could not be read. Here it is written in the colour the desktop gives for
// text on its highlight; under Fusion's own colours that is the same white.

class QStyle;

QStyle* MakeCaptionStyle();
