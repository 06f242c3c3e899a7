#include "planning/widgets/ShortcutsDialog.h"

#include "testing/FullDisk.h"
#include "testing/MessageBoxNotes.h"
#include "widgets/grid/GridCtrl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace Tvl::AppWidgets;

namespace {

class ProbedShortcutsDialog : public ShortcutsDialog
{
public:
    using ShortcutsDialog::ShortcutsDialog;
    QStringList shown;
    bool answer = true;
    QString file;

protected:
    bool askYesNo(const QString &text) override
    {
        shown << text;
        return answer;
    }
    void showWarning(const QString &text) override { shown << text; }
    QString chooseOpenFile(const QString &) override { return file; }
    QString chooseSaveFile(const QString &) override { return file; }
};

// Two windows' worth of actions: group 0 and group 1, each with Open, Save and Quit.
class ShortcutsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int id = 0; id < 2; ++id) {
            auto *window = new QMainWindow;
            windows.emplace_back(window);
            QMenu *menu = window->menuBar()->addMenu(QStringLiteral("File"));
            for (const char *name : { "Open", "Save", "Quit" }) {
                QAction *action = menu->addAction(QString::fromLatin1(name));
                action->setObjectName(QStringLiteral("action%1%2").arg(QString::fromLatin1(name)).arg(id));
            }
            ShortcutEntryGroup group;
            group.collect(id, ShortcutEntryGroup::WithMenuPath, *window);
            group.setTitle(QStringLiteral("Window %1").arg(id));
            list.push_back(group);
        }
        list[0].entries()[1].keys = QStringLiteral("F5");
        list[0].entries()[1].global = true;
        defaults = list;
    }
    void choose(ProbedShortcutsDialog &dialog, int tab, int row, const QString &keys)
    {
        Tvl::Widgets::GridCtrl *grid = dialog.table(tab);
        grid->model()->setData(grid->model()->index(row, 1), keys, Qt::EditRole);
        QApplication::processEvents();
    }

    std::vector<std::unique_ptr<QMainWindow>> windows;
    ShortcutGroupList list;
    ShortcutGroupList defaults;
};

} // namespace

TEST_F(ShortcutsDialogTest, NotSetStoresNoKeyAndNoGlobalKey)
{
    ProbedShortcutsDialog dialog(&list, &defaults, true);
    Tvl::Widgets::GridCtrl *grid = dialog.table(0);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("F5"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("YES"));
    EXPECT_FALSE(grid->isCellReadOnly(1, 2));
    EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("<Not Set>"));
    EXPECT_TRUE(grid->isCellReadOnly(0, 2));

    choose(dialog, 0, 1, QString());
    EXPECT_TRUE(list[0].entries()[1].keys.isEmpty());
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("No"));
    EXPECT_TRUE(grid->isCellReadOnly(1, 2));
    dialog.accept();
    EXPECT_FALSE(list[0].entries()[1].global);
    EXPECT_TRUE(list[0].entries()[1].keys.isEmpty());
}

TEST_F(ShortcutsDialogTest, AKeyIsUniqueWithinAGroupOnly)
{
    ProbedShortcutsDialog dialog(&list, &defaults, true);
    choose(dialog, 0, 0, QStringLiteral("F5"));
    ASSERT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(dialog.shown[0],
        QStringLiteral("Shortcut already used by '%1'. Please select a unique shortcut.")
            .arg(list[0].entries()[1].text));
    EXPECT_TRUE(list[0].entries()[0].keys.isEmpty());
    EXPECT_EQ(dialog.table(0)->cellText(0, 1), QStringLiteral("<Not Set>"));

    choose(dialog, 1, 0, QStringLiteral("F5"));
    EXPECT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(list[1].entries()[0].keys, QStringLiteral("F5"));
}

TEST_F(ShortcutsDialogTest, WithoutGlobalKeysOkClearsEveryFlag)
{
    ProbedShortcutsDialog dialog(&list, &defaults, false);
    EXPECT_EQ(dialog.table(0)->columnCount(), 2);
    dialog.accept();
    for (const ShortcutEntryGroup &group : list) {
        for (const ShortcutEntry &entry : group.entries())
            EXPECT_FALSE(entry.global) << entry.name.toStdString();
    }
    EXPECT_EQ(list[0].entries()[1].keys, QStringLiteral("F5"));
}

TEST_F(ShortcutsDialogTest, DefaultsStayAfterCancelAndFilesRoundTrip)
{
    defaults[0].entries()[2].keys = QStringLiteral("Ctrl+Q");
    ProbedShortcutsDialog dialog(&list, &defaults, true);
    dialog.answer = false;
    dialog.loadDefaults();
    EXPECT_TRUE(list[0].entries()[2].keys.isEmpty());
    dialog.answer = true;
    dialog.loadDefaults();
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("Load defaults?"));
    dialog.reject();
    EXPECT_EQ(list[0].entries()[2].keys, QStringLiteral("Ctrl+Q"));

    QTemporaryDir dir;
    ProbedShortcutsDialog saving(&list, &defaults, true);
    saving.file = dir.filePath(QStringLiteral("keys.ini"));
    choose(saving, 1, 2, QStringLiteral("Ctrl+S"));
    saving.saveToFile();
    ShortcutGroupList fresh = defaults;
    for (ShortcutEntryGroup &group : fresh)
        for (ShortcutEntry &entry : group.entries())
            entry.keys.clear();
    ProbedShortcutsDialog loading(&fresh, &defaults, true);
    loading.file = saving.file;
    loading.loadFromFile();
    EXPECT_EQ(fresh[1].entries()[2].keys, QStringLiteral("Ctrl+S"));
    EXPECT_EQ(fresh[0].entries()[2].keys, QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(loading.table(1)->cellText(2, 1), QStringLiteral("Ctrl+S"));
}

// The export on a full disk: the old file stays and the user is told which file and why, or the
// new file is whole and nothing is said.
TEST_F(ShortcutsDialogTest, AnExportOnAFullDiskKeepsTheOldFileAndIsTold)
{
    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // Long names, so that the file does not fit in the one page left free.
    for (ShortcutEntryGroup &group : list)
        for (ShortcutEntry &entry : group.entries())
            entry.name += QString(1000, QLatin1Char('n'));
    ProbedShortcutsDialog dialog(&list, &defaults, true);
    const QByteArray old = "[General]\nold=1\n";
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        // A file of its own each time: Qt writes a refused save once there is room.
        dialog.file = disk.filePath(QStringLiteral("keys%1.ini").arg(freeBytes));
        Tvl::Testing::putFileBytes(dialog.file, old);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QStringList told;
        {
            Tvl::Testing::MessageBoxNotes notes(told);
            dialog.saveToFile();
        }
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(dialog.file), old);
        const QString prefix
            = QStringLiteral("The shortcuts were not saved to '%1': ").arg(dialog.file);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(prefix) && told[0].size() > prefix.size())
            << told[0].toStdString();
    }
    QStringList told;
    {
        Tvl::Testing::MessageBoxNotes notes(told);
        dialog.saveToFile();
    }
    EXPECT_TRUE(told.isEmpty());
    EXPECT_NE(Tvl::Testing::fileBytes(dialog.file), old);
}

// Every group's keys go into the one file in one write: on a full disk none of them or all.
TEST_F(ShortcutsDialogTest, AListSavedOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    for (ShortcutEntryGroup &group : list)
        for (ShortcutEntry &entry : group.entries())
            entry.name += QString(1000, QLatin1Char('n'));
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) {
            return saveShortcutGroupList(list, path, reason);
        },
        QStringLiteral("keys.ini"));
    EXPECT_GT(saved.size(), Tvl::Testing::DiskPage);
    for (const ShortcutEntryGroup &group : list)
        for (const ShortcutEntry &entry : group.entries())
            EXPECT_TRUE(saved.contains(entry.name.toUtf8())) << entry.name.toStdString();
    const QByteArray one = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) { return list[1].save(path, reason); },
        QStringLiteral("keys.ini"));
    EXPECT_TRUE(one.contains(list[1].entries()[0].name.toUtf8()));
    EXPECT_FALSE(one.contains(list[0].entries()[0].name.toUtf8()));
}
