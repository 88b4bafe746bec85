#pragma once
// What every run shares: Fusion with its standard palette, so a blank canvas
// is white and the program looks the same on every desktop, MDIForm1 as the
// main window that every child window brings up. Then the start-up.

class QApplication;
class QString;

void SetUpApplication(QApplication& app);

// Prepares Qt (PrepareQt), brings up the frame and the image window in it, then
// opens file into it as "Open" would, unless file is empty. Start-up ends
// (EndStartUp) once the frame has painted.
void StartUp(const QString& file);
