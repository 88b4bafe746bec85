#include "frame/MDIForm1.h"

void MDIForm1::mnuUndCol_Click() {}
void MDIForm1::mnuRed_Click() {}
void MDIForm1::mnuGreen_Click() {}
void MDIForm1::mnuBlue_Click() {}
void MDIForm1::mnuRGB1_Click() {}
void MDIForm1::mnuRGB2_Click() {}
void MDIForm1::mnuRGB3_Click() {}
void MDIForm1::mnutc_Click() {}
void MDIForm1::mnutc2_Click() {}
void MDIForm1::mnuCol1_Click() {}
