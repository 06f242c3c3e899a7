#include "util/widgets/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QList>
#include <QPushButton>

namespace Tvl::Util {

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

int MessageBoxPrompt::choose(
    QMessageBox::Icon icon, const QString &title, const QString &text, const QStringList &buttons)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> added;
    for (int i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons.at(i),
            i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    box.exec();
    const int index = int(added.indexOf(box.clickedButton()));
    return index < 0 ? int(buttons.size()) - 1 : index;
}

} // namespace Tvl::Util
