#pragma once
// Tells the user why a command left the picture as it was.

#include "core/picture/Picture.h"

class QString;

// True when the edit took place; otherwise shows its reason in a message box
// titled after the command, and gives false.
bool EditDone(const EditResult& result, const QString& title);
