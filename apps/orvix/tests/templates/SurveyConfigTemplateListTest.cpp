#include "mainwindow/templates/SurveyConfigTemplateList.h"
#include "mainwindow/templates/DiaNewSurveyConfig.h"

#include <QApplication>
#include <QBuffer>
#include <QNmeaPositionInfoSource>
#include <QTest>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>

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

namespace {

// The dialogs of these tests ask no real location service unless a test gives them one.
const bool noLocationService = [] {
    DiaNewSurveyConfig::setPositionSourceFactory([](QObject *) { return nullptr; });
    return true;
}();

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

TEST(DiaNewSurveyConfig, TheFirstEntryIsChosenAndOkNeedsAChoice)
{
    std::vector<SurveyConfigTemplate> templates(2);
    templates[0].path = QStringLiteral("Empty Survey Vessel.xml");
    templates[0].description = QStringList { QStringLiteral(
        "Survey Configuration with a single vessel. No I/O devices.") };
    templates[0].picture = QPixmap(QStringLiteral(":/Orvix/Resources/Orvix.png"));
    templates[1].path = QStringLiteral("/templates/Launch.xml");
    DiaNewSurveyConfig dialog(templates);
    EXPECT_EQ(dialog.selectedTemplate(), "Empty Survey Vessel.xml");
    EXPECT_DOUBLE_EQ(dialog.latitude(), 52.0);
    EXPECT_DOUBLE_EQ(dialog.longitude(), 5.0);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableConfigs"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(1, 1)->text(), "LAUNCH\n[No Further Information]");
    table->selectRow(1);
    EXPECT_EQ(dialog.selectedTemplate(), "/templates/Launch.xml");
    table->clearSelection();
    EXPECT_TRUE(dialog.selectedTemplate().isEmpty());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    const QByteArray folder = qgetenv("TVL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        table->selectRow(0);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/newsurveyconfig.png"));
    }
}

TEST(DiaNewSurveyConfig, OnlyTheBuiltInTemplateIsOneSelectedRow)
{
    std::vector<SurveyConfigTemplate> templates(1);
    templates[0].path = QStringLiteral("Empty Survey Vessel.xml");
    DiaNewSurveyConfig dialog(templates);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableConfigs"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_TRUE(table->item(0, 1)->isSelected());
    EXPECT_TRUE(table->item(0, 1)->text().startsWith(QStringLiteral("EMPTY SURVEY VESSEL\n")));
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST(DiaNewSurveyConfig, TheSelectedRowIsBoldAndATenthLargerTruncated)
{
    // 9 pt times 1.1 is 9.9, which stays 9; 20 pt becomes 22.
    for (const auto &sizes : { std::make_pair(9, 9), std::make_pair(20, 22) }) {
        const QFont original = QApplication::font();
        QFont base = original;
        base.setPointSize(sizes.first);
        QApplication::setFont(base);
        std::vector<SurveyConfigTemplate> templates(2);
        templates[0].path = QStringLiteral("Empty Survey Vessel.xml");
        templates[1].path = QStringLiteral("/templates/Launch.xml");
        DiaNewSurveyConfig dialog(templates);
        QApplication::setFont(original);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableConfigs"));
        EXPECT_EQ(table->item(0, 1)->font().pointSize(), sizes.second) << sizes.first;
        EXPECT_TRUE(table->item(0, 1)->font().bold());
        EXPECT_EQ(table->item(1, 1)->font().pointSize(), sizes.first);
        EXPECT_FALSE(table->item(1, 1)->font().bold());
    }
}

TEST(DiaNewSurveyConfig, ThePositionComesFromTheLocationServiceWhenItAnswers)
{
    std::vector<SurveyConfigTemplate> templates(1);
    templates[0].path = QStringLiteral("Empty Survey Vessel.xml");
    {
        // No service: 52 N 5 E, quality 0.
        DiaNewSurveyConfig dialog(templates);
        EXPECT_DOUBLE_EQ(dialog.latitude(), 52.0);
        EXPECT_DOUBLE_EQ(dialog.longitude(), 5.0);
        EXPECT_EQ(dialog.positionQuality(), 0);
    }
    // A service that answers one update: 52°30' N 4°45' E.
    QBuffer nmea;
    nmea.setData("$GPGGA,120000.00,5230.0000,N,00445.0000,E,1,08,0.9,10.0,M,46.9,M,,*55\r\n"
                 "$GPRMC,120000.00,A,5230.0000,N,00445.0000,E,0.0,0.0,201226,,,A*59\r\n");
    DiaNewSurveyConfig::setPositionSourceFactory([&nmea](QObject *owner) {
        auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, owner);
        source->setDevice(&nmea);
        return source;
    });
    DiaNewSurveyConfig dialog(templates);
    DiaNewSurveyConfig::setPositionSourceFactory([](QObject *) { return nullptr; });
    ASSERT_NE(dialog.findChild<QGeoPositionInfoSource *>(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.positionQuality() == 2; }, 5000))
        << dialog.positionQuality();
    EXPECT_DOUBLE_EQ(dialog.latitude(), 52.5);
    EXPECT_DOUBLE_EQ(dialog.longitude(), 4.75);
    EXPECT_EQ(dialog.positionQuality(), 2);
}
