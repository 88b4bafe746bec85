/*
 * Both calls return at once and leave the properties untouched.
 */
#include "files/CommonDialog.h"

void CommonDialog::ShowOpen() {}
void CommonDialog::ShowSave() {}
