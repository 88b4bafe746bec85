#include "frame/MDIForm1.h"

void MDIForm1::mnuOpen_Click() {}
void MDIForm1::mnuSaveAs_Click() {}
