#pragma once
// Qt's own image readers, which the program's load does not use.

// Lets Qt's readers allocate a picture of the largest side at 32 bits (1 GiB);
// Qt's own limit is 128 MiB. Called once, at start-up.
void RaiseQtReadLimit();
