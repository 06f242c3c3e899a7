#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace Tvl::Util {

// The message boxes of a window: shown to the user, or recorded by tests.
class IUserPrompt
{
public:
    virtual ~IUserPrompt();
    virtual void inform(QMessageBox::Icon icon, const QString &title, const QString &text) = 0;
    virtual QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons)
        = 0;
    // A question with buttons of its own texts; the index of the one pressed. Unless replaced,
    // the last one, which is the way out.
    virtual int choose(QMessageBox::Icon icon, const QString &title, const QString &text,
        const QStringList &buttons);
};

} // namespace Tvl::Util
