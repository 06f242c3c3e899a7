#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The folder of one whole-suite run, which every step reads and writes: what one step leaves
// there the next one takes.
namespace SuiteRun {

inline QString folder(const QString &sub = QString())
{
    const QString path = sub.isEmpty() ? QStringLiteral(TVL_SUITE_RUN_DIR)
                                       : QStringLiteral(TVL_SUITE_RUN_DIR "/") + sub;
    QDir().mkpath(path);
    return path;
}

// The survey configuration Orvix recorded with.
inline QString surveyConfiguration()
{
    return folder() + QStringLiteral("/survey.xml");
}

// Where Orvix writes its raw and result files.
inline QString recordings()
{
    return folder(QStringLiteral("recordings"));
}

inline QStringList recordedFiles(const QString &suffix)
{
    QStringList files;
    for (const QString &name :
        QDir(recordings()).entryList({ QStringLiteral("*.") + suffix }, QDir::Files, QDir::Name))
        files << recordings() + QLatin1Char('/') + name;
    return files;
}

// Screenshots of the programs' windows on the way.
inline QString screenshots()
{
    return folder(QStringLiteral("screenshots"));
}

// The standard output of a reference tool; empty when it could not run.
inline QString toolOutput(const QString &program, const QStringList &arguments,
    const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QString();
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace SuiteRun
