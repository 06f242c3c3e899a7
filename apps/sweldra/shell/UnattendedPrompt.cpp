/*
 * Stands in for a user at every prompt. The inform, ask and choose overrides print the text
 * through echo, and ask then picks the most negative button on offer. Dialogs that do not come
 * through this interface are caught by an event filter, installed if the application object
 * already exists at construction.
 */
#include "shell/UnattendedPrompt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

#include <cstdio>

namespace {

void echo(const QString &kind, const QString &text)
{
    std::fputs(
        (kind + QStringLiteral(": ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    // Flushed at once: output to a pipe is buffered, and the caller would otherwise read the text
    // late.
    std::fflush(stdout);
}

} // namespace

UnattendedPrompt::UnattendedPrompt(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void UnattendedPrompt::inform(QMessageBox::Icon, const QString &, const QString &text)
{
    echo(QStringLiteral("message"), text);
}

QMessageBox::StandardButton UnattendedPrompt::ask(
    QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons buttons)
{
    echo(QStringLiteral("question"), text);
    // The first match in this order wins: Yes, No and Cancel give No, Ok and Cancel give Cancel, a
    // lone Ok gives Ok.
    for (QMessageBox::StandardButton no : { QMessageBox::No, QMessageBox::Cancel,
             QMessageBox::Abort, QMessageBox::Close, QMessageBox::Ok })
        if (buttons.testFlag(no))
            return no;
    return QMessageBox::NoButton;
}

int UnattendedPrompt::choose(
    QMessageBox::Icon icon, const QString &title, const QString &text, const QStringList &buttons)
{
    echo(QStringLiteral("question"), text);
    return IUserPrompt::choose(icon, title, text, buttons);
}

bool UnattendedPrompt::eventFilter(QObject *watched, QEvent *event)
{
    // Cancelled from the dialog's own event loop, once it runs; done() rather than reject(),
    // which may ask again.
    auto *dialog = event->type() == QEvent::Show ? qobject_cast<QDialog *>(watched) : nullptr;
    // Modeless dialogs stay open.
    if (dialog && dialog->isModal())
        QMetaObject::invokeMethod(
            dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
