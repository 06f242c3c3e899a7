#include "project/widgets/DiaRecentProjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class DiaRecentProjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("RecentDialogTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        older = project(QStringLiteral("Older"), 3);
        QThread::msleep(20);
        gone = project(QStringLiteral("Gone"), 1);
        QThread::msleep(20);
        newest = project(QStringLiteral("Newest"), 12);
        QFile::remove(gone);
        list.refresh();
    }
    QString project(const QString &name, int files)
    {
        QDir().mkpath(folder.filePath(name));
        const QString path
            = folder.filePath(name + QLatin1Char('/') + name + QStringLiteral(".index"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.close();
        list.touch(path, files);
        return path;
    }
    QString cellText(const DiaRecentProjects &dialog, int row) const
    {
        return dialog.table()->item(row, 1)->text();
    }

    QTemporaryDir folder;
    RecentProjectList list;
    QString older, gone, newest;
};

} // namespace

TEST_F(DiaRecentProjectsTest, RowsNewestFirstWithTheActiveProjectMarked)
{
    DiaRecentProjects dialog(list, true, newest, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Load Project"));
    ASSERT_EQ(dialog.table()->rowCount(), 2);
    const QString top = cellText(dialog, 0);
    EXPECT_TRUE(top.startsWith(QStringLiteral("NEWEST\n\nLast Load: Today "))) << top.toStdString();
    EXPECT_TRUE(top.endsWith(QStringLiteral("\nFile Count: 12\n[ACTIVE]"))) << top.toStdString();
    EXPECT_TRUE(cellText(dialog, 1).endsWith(QStringLiteral("\nFile Count: 3")));
    EXPECT_EQ(dialog.table()->rowHeight(0), 125);
    EXPECT_EQ(dialog.table()->columnWidth(0), 125);
    auto *picture = qobject_cast<QLabel *>(dialog.table()->cellWidget(0, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(), QStringLiteral("<no thumbnail>"));

    // The active project cannot be chosen.
    EXPECT_TRUE(dialog.selectedPath().isEmpty());
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    EXPECT_TRUE(dialog.table()->item(0, 1)->font().bold());
    dialog.table()->selectRow(1);
    EXPECT_EQ(dialog.selectedPath(), older);
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    EXPECT_TRUE(dialog.table()->item(1, 1)->font().bold());
    EXPECT_FALSE(dialog.table()->item(0, 1)->font().bold());

    dialog.OnButtonOpen();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenProjectPath(), older);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("DiaRecentProjects/geometry")));
}

TEST_F(DiaRecentProjectsTest, ThumbnailsAreCutAndFramed)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("Older/Older.png"))));
    RecentProjectList withPicture = list;
    withPicture.touch(older, 3);
    DiaRecentProjects dialog(withPicture, false, QString(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Load Recent Project"));
    auto *label = qobject_cast<QLabel *>(dialog.table()->cellWidget(0, 0));
    ASSERT_NE(label, nullptr);
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(shown.size(), QSize(115, 115));
    // The frame's 3 px pen centred on (1, 1): black at the corner, white inside.
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(2, 50)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(57, 57)), QColor(Qt::white));
}

TEST_F(DiaRecentProjectsTest, WindowIconIsTheHistoryImage)
{
    const QImage expected(QStringLiteral(":/images/edit-history-3.png"));
    ASSERT_FALSE(expected.isNull());
    DiaRecentProjects dialog(list, false, QString(), nullptr);
    ASSERT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.windowIcon().pixmap(expected.size()).toImage().convertToFormat(expected.format()),
        expected);
}

TEST_F(DiaRecentProjectsTest, RemovingAnEntry)
{
    DiaRecentProjects dialog(list, false, QString(), nullptr);
    dialog.table()->selectRow(0);
    dialog.OnRemoveRecentItem();
    EXPECT_EQ(dialog.table()->rowCount(), 1);
    EXPECT_EQ(dialog.list().size(), 2u);
    EXPECT_EQ(dialog.selectedPath(), older);
}

TEST_F(DiaRecentProjectsTest, AcceptNeedsAChoiceAndCancelAsksAtStartup)
{
    DiaRecentProjects menu(list, false, QString(), nullptr);
    menu.show();
    menu.accept();
    EXPECT_TRUE(menu.isVisible());
    menu.reject();
    EXPECT_FALSE(menu.isVisible());

    DiaRecentProjects startup(list, true, QString(), nullptr);
    QStringList asked;
    bool answer = false;
    startup.setQuestion([&](QWidget *, const QString &text) {
        asked << text;
        return answer;
    });
    startup.show();
    startup.reject();
    EXPECT_TRUE(startup.isVisible());
    EXPECT_EQ(asked, QStringList { QStringLiteral("Do you really want to quit?") });

    // New... that is cancelled leaves a fresh setup; one that is finished accepts.
    startup.setNewProjectRunner([](AddFilesSetup &setup) {
        setup.projectName = QStringLiteral("P");
        return false;
    });
    startup.OnButtonNew();
    EXPECT_TRUE(startup.newProjectSetup().projectName.isEmpty());
    EXPECT_TRUE(startup.isVisible());
    startup.setNewProjectRunner([](AddFilesSetup &setup) {
        setup.projectName = QStringLiteral("P");
        setup.parentFolder = QStringLiteral("/data");
        return true;
    });
    startup.OnButtonNew();
    EXPECT_FALSE(startup.isVisible());
    EXPECT_EQ(startup.result(), QDialog::Accepted);
}
