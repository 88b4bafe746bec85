#pragma once
// The wait cursor for as long as a command works on a picture: shown when the
// guard is made, and back to what it was when the guard goes, however the
// work ended. Message boxes come after it, with the normal cursor.

#include <QGuiApplication>

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs work under the wait cursor and gives its result.
template <class Work> auto WhileWaiting(Work&& work)
{
    WaitCursor wait;
    return work();
}
