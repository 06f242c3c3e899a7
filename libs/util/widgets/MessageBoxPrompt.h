#pragma once

#include "util/widgets/IUserPrompt.h"

#include <QPointer>

class QWidget;

namespace Tvl::Util {

// Modal message boxes over a parent window.
class MessageBoxPrompt : public IUserPrompt
{
public:
    explicit MessageBoxPrompt(QWidget *parent = nullptr);

    void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override;
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons) override;
    int choose(QMessageBox::Icon icon, const QString &title, const QString &text,
        const QStringList &buttons) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace Tvl::Util
