#pragma once
// Work done in a child process of its own, for what must not reach the test
// itself: a limit on the process's memory, a call that may never return.

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// What a child process gave back through a pipe, and whether it got that far.
struct ChildResult {
    bool finished = false;
    QString text;
};

// Runs work in a forked child that the alarm ends after a deadline, so a call
// that blocks shows as unfinished; limits, if set there, stay there.
inline ChildResult inChild(const std::function<QString()>& work, unsigned deadlineSeconds = 20)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(deadlineSeconds);
        const QByteArray text = work().toUtf8();
        const bool sent = write(channel[1], text.constData(), size_t(text.size())) == text.size();
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    ChildResult result;
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(channel[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
        result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.text = QString::fromUtf8(text);
    return result;
}
