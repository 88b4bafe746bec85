#pragma once
// Tells the user why a command left the picture as it was, or what of the
// history it could not keep.

#include "core/picture/Picture.h"

class QString;

// True when the edit took place; otherwise shows its reason in a message box
// titled after the command, and gives false. What the history could not keep
// is shown either way.
bool EditDone(const EditResult& result, const QString& title);
// Shows what the history could not keep, if anything.
void HistoryNote(const QString& note, const QString& title);
