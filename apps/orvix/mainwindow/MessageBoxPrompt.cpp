#include "mainwindow/MessageBoxPrompt.h"

MessageBoxPrompt::MessageBoxPrompt(QWidget *parent)
    : m_parent(parent)
{ }

void MessageBoxPrompt::inform(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

QMessageBox::StandardButton MessageBoxPrompt::ask(QMessageBox::Icon icon, const QString &title,
    const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, m_parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
