#pragma once
// Tells the user, in a message box, why a command left the picture as it was,
// or what of the history it could not keep.

#include "core/picture/Picture.h"

class QString;

// Shows the edit's reason in a message box titled after the command where it
// did not take place, and what the history could not keep either way; true
// when the edit took place.
bool ReportEdit(const EditResult& result, const QString& title);
// Shows what the history could not keep, if anything.
void ReportHistoryNote(const QString& note, const QString& title);
