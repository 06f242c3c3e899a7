#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Util {

// The file dialogs of a window: shown to the user, or answered by tests. Each gives an empty
// path when the user cancels.
class IFileChooser
{
public:
    virtual ~IFileChooser();
    virtual QString openFile(const QString &title, const QString &start, const QString &filter) = 0;
    // Several existing files; unless replaced, the one openFile gives.
    virtual QStringList openFiles(
        const QString &title, const QString &start, const QString &filter);
    virtual QString saveFile(const QString &title, const QString &proposed, const QString &filter)
        = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;
};

} // namespace Tvl::Util
