#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QProcess>

// What a started program writes to standard error until one of the texts shows, it ends or
// the time is up; then it is killed and the rest is read.
inline QByteArray standardErrorUntilAnyOf(
    QProcess &program, const QByteArrayList &texts, int timeoutMs = 120000)
{
    const auto seen = [&texts](const QByteArray &errors) {
        for (const QByteArray &text : texts)
            if (errors.contains(text))
                return true;
        return false;
    };
    QByteArray errors;
    QElapsedTimer waited;
    waited.start();
    while (!seen(errors) && waited.elapsed() < timeoutMs && program.state() == QProcess::Running) {
        program.waitForReadyRead(500);
        errors += program.readAllStandardError();
    }
    program.kill();
    program.waitForFinished(10000);
    return errors + program.readAllStandardError();
}
