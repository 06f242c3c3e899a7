#include "mainwindow/templates/SurveyConfigTemplateList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void writePicture(const QString &path, int width, const char *format)
{
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, format));
}

} // namespace

TEST(SurveyConfigTemplateList, ListsXmlFilesByLowerCaseName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    writeText(folder.filePath("B.xml"), "<x/>");
    writeText(folder.filePath("a.xml"), "<x/>");
    writeText(folder.filePath("c.txt"), "not a template");
    writeText(folder.filePath("a.txt"), "Survey launch\nTwo lines\n");

    SurveyConfigTemplateList list;
    ASSERT_TRUE(list.load(dir.path()));
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(QFileInfo(list.entries()[0].path).fileName(), "a.xml");
    EXPECT_EQ(QFileInfo(list.entries()[1].path).fileName(), "B.xml");
    EXPECT_EQ(list.entries()[0].description, QStringList({ "Survey launch", "Two lines" }));
    EXPECT_TRUE(list.entries()[1].description.isEmpty());
    EXPECT_TRUE(list.entries()[1].picture.isNull());
}

TEST(SurveyConfigTemplateList, PngComesBeforeJpg)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    writeText(folder.filePath("vessel.xml"), "<x/>");
    writePicture(folder.filePath("vessel.jpg"), 7, "JPG");
    writePicture(folder.filePath("vessel.png"), 5, "PNG");
    SurveyConfigTemplateList list;
    ASSERT_TRUE(list.load(dir.path()));
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0].picture.width(), 5);
}

TEST(SurveyConfigTemplateList, MissingFolderGivesNoEntries)
{
    SurveyConfigTemplateList list;
    EXPECT_FALSE(list.load(QStringLiteral("/nonexistent/templates")));
    EXPECT_TRUE(list.entries().empty());
    EXPECT_TRUE(list.folder().isEmpty());
}
