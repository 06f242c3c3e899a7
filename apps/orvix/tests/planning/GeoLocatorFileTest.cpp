#include "lineplanning/GeoLocatorFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The file is "GeoLocators.csv" in the project folder; a folder left empty gives none, so that
// nothing lands at the root of the file system.
TEST(GeoLocatorFileTest, WithoutAProjectFolderThereIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    struct Case
    {
        QString projectFolder;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        { QString(), QString(), QString() },
        // What earlier versions stored for an empty folder: the bare name.
        { QString(), QStringLiteral("GeoLocators.csv"), QString() },
        // And the name joined to the empty folder: the root of the file system.
        { QString(), QStringLiteral("/GeoLocators.csv"), QString() },
        { QString(), QStringLiteral("\\GeoLocators.csv"), QString() },
        { QString(), QStringLiteral("/survey/marks.csv"), QStringLiteral("/survey/marks.csv") },
        // A folder at the root is a folder of the user's.
        { QStringLiteral("/"), QStringLiteral("/GeoLocators.csv"),
            QStringLiteral("/GeoLocators.csv") },
        { folder, QString(), folder + QStringLiteral("/GeoLocators.csv") },
        { folder + QStringLiteral("/"), QString(), folder + QStringLiteral("/GeoLocators.csv") },
        { folder, QStringLiteral("/survey/marks.csv"), QStringLiteral("/survey/marks.csv") },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GeoLocatorFile::takeOver(c.projectFolder, c.stored), c.expected)
            << c.projectFolder.toStdString() << " | " << c.stored.toStdString();
    }
    EXPECT_EQ(GeoLocatorFile::inFolder(QString()), QString());
    EXPECT_EQ(GeoLocatorFile::inFolder(folder), folder + QStringLiteral("/GeoLocators.csv"));
}
