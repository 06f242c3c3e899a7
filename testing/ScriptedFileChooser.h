#pragma once

#include "util/widgets/IFileChooser.h"

#include <QStringList>

namespace Tvl::Testing {

// Answers file dialogs with the paths queued, in order (empty, as a cancel, once they run out),
// and notes what each dialog proposed. A dialog for several files takes one answer, its paths
// separated by ';'.
class ScriptedFileChooser : public Tvl::Util::IFileChooser
{
public:
    QString openFile(const QString &, const QString &start, const QString &) override
    {
        return next(start);
    }
    QStringList openFiles(const QString &, const QString &start, const QString &) override
    {
        const QString paths = next(start);
        return paths.isEmpty() ? QStringList() : paths.split(QLatin1Char(';'));
    }
    QString saveFile(const QString &, const QString &proposed, const QString &) override
    {
        return next(proposed);
    }
    QString folder(const QString &, const QString &start) override { return next(start); }

    QStringList answers;
    QStringList proposed;

private:
    QString next(const QString &offered)
    {
        proposed << offered;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

} // namespace Tvl::Testing
