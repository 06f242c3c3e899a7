/*
 * Keeps a list of recently used files, newest first, and shows it as a submenu. setUp reads the
 * stored list and creates a fixed set of actions, which updateMenu fills and hides as the list
 * changes; the destructor writes the list back. setUp has to run before addFile, because reading
 * clears whatever the list held.
 */
#include "mainwindow/RecentFileHandling.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

RecentFileHandling::RecentFileHandling(QObject *parent)
    : QObject(parent)
{ }

RecentFileHandling::~RecentFileHandling()
{
    // A list never read must not overwrite the stored one.
    if (ready_)
        write();
}

void RecentFileHandling::setUp(QMenu *menu, QAction *before)
{
    if (menu_ != nullptr)
        return;
    read();
    ready_ = true;
    menu_ = new QMenu(tr("Recent..."), menu);
    menu->insertMenu(before, menu_);
    // All MaxCount actions are made once and stay hidden until needed, so updateMenu never adds or
    // deletes any.
    for (int i = 0; i < MaxCount; ++i) {
        QAction *action = menu_->addAction(QString());
        connect(action, &QAction::triggered, this, &RecentFileHandling::onActionTriggered);
        action->setVisible(false);
        actions_.push_back(action);
    }
    updateMenu();
}

void RecentFileHandling::addFile(const QString &path)
{
    const QString file = QDir::fromNativeSeparators(path);
    // Removing the path first moves a known file to the front instead of listing it twice.
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > MaxCount)
        files_.removeLast();
    updateMenu();
}

void RecentFileHandling::onActionTriggered()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        emit fileSelected(action->data().toString());
}

void RecentFileHandling::updateMenu()
{
    if (menu_ == nullptr)
        return;
    for (int i = 0; i < static_cast<int>(actions_.size()); ++i) {
        QAction *action = actions_[static_cast<size_t>(i)];
        if (i < files_.size()) {
            // For i = 0 and a file run.dat the text is "&1 run.dat", the digit being the keyboard
            // mnemonic; the full path travels in the action's data.
            action->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(files_[i]).fileName()));
            action->setData(files_[i]);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    menu_->setEnabled(!files_.isEmpty());
}

void RecentFileHandling::read()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RecentFiles"));
    // The count comes from a file anyone may edit: never more than the list can hold.
    const int count
        = qBound(0, settings.value(QStringLiteral("RecentFileCount"), 0).toInt(), MaxCount);
    files_.clear();
    for (int n = 1; n <= count; ++n) {
        // Files that no longer exist are skipped, so the next write drops them for good.
        const QString path = settings.value(QStringLiteral("RecentFile%1").arg(n)).toString();
        if (!path.isEmpty() && QFileInfo::exists(path))
            files_.append(path);
    }
}

void RecentFileHandling::write() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RecentFiles"));
    settings.setValue(QStringLiteral("RecentFileCount"), files_.size());
    for (int n = 1; n <= qMin(static_cast<int>(files_.size()), MaxCount); ++n)
        settings.setValue(QStringLiteral("RecentFile%1").arg(n), files_[n - 1]);
}
