#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace Testing {

// What gpsd's own decoder (gpsdecode -D 2, gpsd-clients) reports on standard error for the
// sentences; a test failure when it cannot run.
inline QString gpsdecodeWarnings(const QStringList &sentences)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gpsdecode"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "gpsdecode (gpsd-clients) is not installed";
        return QStringLiteral("not run");
    }
    QProcess process;
    process.start(program, { QStringLiteral("-D"), QStringLiteral("2") });
    process.write(sentences.join(QString()).toLatin1());
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << "gpsdecode did not finish";
        return QStringLiteral("not run");
    }
    return QString::fromLatin1(process.readAllStandardError());
}

// The sentences that pynmea2 (python3-nmea2) refuses to parse with its checksum check, one
// line each; a test failure when it cannot run. The system interpreter has the package.
inline QString pynmea2Refusals(const QStringList &sentences)
{
    const QString program = QStringLiteral("/usr/bin/python3");
    QProcess process;
    process.start(program,
        { QStringLiteral("-c"),
            QStringLiteral("import sys, pynmea2\n"
                           "for line in sys.stdin.read().split('\\r\\n'):\n"
                           "    if not line: continue\n"
                           "    try: pynmea2.parse(line, check=True)\n"
                           "    except Exception as e: print(repr(line), e)\n") });
    process.write(sentences.join(QString()).toLatin1());
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pynmea2 did not run: " << process.readAllStandardError().toStdString();
        return QStringLiteral("not run");
    }
    return QString::fromLatin1(process.readAllStandardOutput());
}

} // namespace Testing
