#pragma once

#include "util/widgets/IFileChooser.h"

#include <QPointer>

class QWidget;

namespace Tvl::Util {

// The platform's file dialogs over a parent window.
class FileDialogChooser : public IFileChooser
{
public:
    explicit FileDialogChooser(QWidget *parent = nullptr);

    QString openFile(const QString &title, const QString &start, const QString &filter) override;
    QStringList openFiles(
        const QString &title, const QString &start, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposed, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace Tvl::Util
