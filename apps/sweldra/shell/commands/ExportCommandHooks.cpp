#include "shell/commands/ExportCommandHooks.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

std::function<bool(const QString &)> &questionHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

std::function<void(const QString &)> &messageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void ExportCommandHooks::setQuestionHook(std::function<bool(const QString &)> hook)
{
    questionHook() = std::move(hook);
}

void ExportCommandHooks::setMessageHook(std::function<void(const QString &)> hook)
{
    messageHook() = std::move(hook);
}

bool ExportCommandHooks::askOverwrite(QWidget *parent, const QString &title, const QString &existing)
{
    const QString text = QStringLiteral("Found existing output file(s):\n") + existing
        + QStringLiteral("Do you want to overwrite them?");
    if (questionHook())
        return questionHook()(text);
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ExportCommandHooks::reportSuccess(QWidget *parent, const QString &title, const QString &text, const QString &folder)
{
    if (messageHook()) {
        messageHook()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    QPushButton *open = box.addButton(QStringLiteral("Open"), QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void ExportCommandHooks::inform(QWidget *parent, const QString &title, const QString &text, bool critical)
{
    if (messageHook())
        messageHook()(text);
    else if (critical)
        QMessageBox::critical(parent, title, text);
    else
        QMessageBox::information(parent, title, text);
}

std::set<Tvl::Sp::Index::SystemKey> ExportCommandHooks::disabledSystemsOf(const Tvl::Sp::Index &index)
{
    std::set<Tvl::Sp::Index::SystemKey> disabled;
    for (const auto &entry : index.entries()) {
        for (const auto &system : entry.second.systems.systems()) {
            if (system.second.flags & 1)
                disabled.insert({ system.first, system.second.name });
        }
    }
    return disabled;
}
