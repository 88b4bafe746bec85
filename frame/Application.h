#pragma once
// The look every run shares: Fusion with its standard palette, so a blank
// canvas is white and the program looks the same on every desktop.

class QApplication;

void SetUpApplication(QApplication& app);
