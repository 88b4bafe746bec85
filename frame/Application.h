#pragma once
// What every run shares: Fusion with its standard palette, so a blank canvas
// is white and the program looks the same on every desktop, MDIForm1 as the
// main window that every child window brings up. Then the start-up.

class QApplication;
class QString;

void SetUpApplication(QApplication& app);

// Brings up the image window, and with it the frame, prepares Qt (PrepareQt),
// then opens file into it as "Open" would, unless file is empty.
void StartUp(const QString& file);
