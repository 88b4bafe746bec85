#pragma once
// What every run shares: Fusion with its standard palette, so a blank canvas
// is white and the program looks the same on every desktop, and MDIForm1 as
// the main window that every child window brings up.

class QApplication;

void SetUpApplication(QApplication& app);
