#include "frame/MDIForm1.h"

void MDIForm1::mnuSolnce_Click() {}
void MDIForm1::mnuCirlce_Click() {}
void MDIForm1::mnuSea_Click() {}
void MDIForm1::mnuSea2_Click() {}
void MDIForm1::mnuSea2X_Click() {}
void MDIForm1::mnuSea2Y_Click() {}
void MDIForm1::mnuUnSea2_Click() {}
