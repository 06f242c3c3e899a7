#pragma once

#include <QString>

// The file dialogs of the main window: shown to the user, or answered by tests.
// Each returns the chosen path, empty when cancelled.
class IFileChooser
{
public:
    virtual ~IFileChooser();
    virtual QString openFile(const QString &title, const QString &folder, const QString &filters,
        const QString &selectedFilter)
        = 0;
    virtual QString saveFile(const QString &title, const QString &proposed, const QString &filters)
        = 0;
};
