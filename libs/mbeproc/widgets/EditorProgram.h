#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Tvl::ProcWidgets {

// A program of the suite that is installed beside the running one.
struct EditorProgram
{
    QString name; // without platform suffix, e.g. "Velmora"
    QString folder; // empty: the running program's folder

    QString path() const;
    bool exists() const;
    // Asks before a second copy is started; false when the user declined or the start failed.
    bool start(const QStringList &arguments, QWidget *parent, const QString &title,
        const QString &alreadyRunningQuestion) const;
};

} // namespace Tvl::ProcWidgets
