#pragma once

#include <QProcess>
#include <QString>

#include <cstdio>

namespace CorvaneBench {

// Writes `lines` grid lines of a patch test into folder with the known-answer script
// (CORVANE_PATCH_SCRIPT, set by the benchmark's target); its errors go to stderr.
inline bool writePatchLines(const QString &folder, int lines)
{
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(CORVANE_PATCH_SCRIPT), folder, QStringLiteral("--grid"),
            QString::number(lines) });
    const bool written = script.waitForFinished(-1) && script.exitCode() == 0;
    if (!written)
        std::fprintf(stderr, "%s\n", script.readAllStandardError().constData());
    return written;
}

} // namespace CorvaneBench
