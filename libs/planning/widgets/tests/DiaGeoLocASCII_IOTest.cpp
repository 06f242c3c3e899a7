#include "planning/widgets/DiaGeoLocASCII_IO.h"

#include "decode/formats/BuiltInFormats.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaGeoLocASCII_IO;
using Tvl::GL::GeoLocator;
using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;

namespace {

// Answers every message box that opens while it lives and keeps their texts.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            icons << box->icon();
            QAbstractButton *button = box->button(m_answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            button->click();
        });
        m_timer.start();
    }

    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

class DiaGeoLocASCII_IOTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("DiaGeoLocASCII_IO")); }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaGeoLocASCII_IO")); }

    static void setFile(DiaGeoLocASCII_IO &dialog, const QString &path)
    {
        dialog.findChild<QLineEdit *>("edtFile")->setText(path);
    }

    static void select(DiaGeoLocASCII_IO &dialog, int selection)
    {
        auto *box = dialog.findChild<QComboBox *>("cmbExportSelection");
        box->setCurrentIndex(box->findData(selection));
    }

    Tvl::GL::GeoLocCollection twoMarks()
    {
        Tvl::GL::GeoLocCollection marks;
        GeoLocator a(QStringLiteral("Wreck"), 0, Point3D(100.5, 200.25, -3.5));
        a.setTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 250), Qt::UTC));
        a.setSelected(false);
        marks.add(a);
        GeoLocator b(QStringLiteral("Buoy"), 0, Point3D(1, 2, 3));
        b.setTime(QDateTime(QDate(2024, 5, 6), QTime(8, 0, 0), Qt::UTC));
        b.setSelected(false);
        marks.add(b);
        return marks;
    }

    QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DiaGeoLocASCII_IOTest, ExportThenImportTheBuiltInFormat)
{
    const QString path = dir.filePath(QStringLiteral("marks.txt"));
    {
        DiaGeoLocASCII_IO dialog(dir.path(), CRSDef(), DiaGeoLocASCII_IO::ExportMode);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Geo Locators to ASCII File"));
        EXPECT_EQ(dialog.findChild<QComboBox *>("cmbFormat")->currentText(),
            QStringLiteral("Geo Locator Points"));
        Tvl::Testing::screenshot(dialog, QStringLiteral("DiaGeoLocASCII_IO"));
        dialog.geoLocators = twoMarks();
        setFile(dialog, path);
        BoxAnswerer boxes(QMessageBox::Ok);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Exported 2 Geo Locators.\n")));
    }
    EXPECT_EQ(contents(path),
        QByteArray("100.50 200.25 -3.50 Wreck 2024-05-06 07:08:09.250\r\n"
                   "1.00 2.00 3.00 Buoy 2024-05-06 08:00:00.000\r\n"));

    DiaGeoLocASCII_IO dialog(dir.path(), CRSDef(), DiaGeoLocASCII_IO::ImportMode);
    EXPECT_EQ(dialog.findChild<QLineEdit *>("edtFile")->text(), QString());
    EXPECT_TRUE(dialog.findChild<QComboBox *>("cmbExportSelection")->isHidden());
    setFile(dialog, path);
    {
        BoxAnswerer no(QMessageBox::No);
        dialog.accept();
        ASSERT_EQ(no.texts.size(), 1);
        EXPECT_EQ(no.texts[0], QStringLiteral("Read 2 Geo Locators. Add them to the project?"));
        EXPECT_TRUE(dialog.geoLocators.isEmpty());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    BoxAnswerer yes(QMessageBox::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.geoLocators.count(), 2);
    EXPECT_EQ(dialog.geoLocators.items()[0].description(), QStringLiteral("Wreck"));
    EXPECT_EQ(dialog.geoLocators.items()[0].time(),
        QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 250), Qt::UTC));
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaGeoLocASCII_IO/LastImportFile")).toString(), path);
}

TEST_F(DiaGeoLocASCII_IOTest, SelectedOnlyWithNoneSelectedWritesTheHeaderOnly)
{
    Tvl::Decode::Fmt::FormatDefCollection formats;
    Tvl::Decode::Fmt::FormatDef withHeader = Tvl::Decode::Fmt::makeGeoLocatorPointsFormat();
    withHeader.headerLines = QStringList {QStringLiteral("E N H Name Date Time")};
    formats.push_back(withHeader);
    const QString path = dir.filePath(QStringLiteral("selected.txt"));
    DiaGeoLocASCII_IO dialog(dir.path(), CRSDef(), DiaGeoLocASCII_IO::ExportMode);
    dialog.setFormats(formats);
    dialog.geoLocators = twoMarks();
    select(dialog, 2);
    setFile(dialog, path);
    BoxAnswerer boxes(QMessageBox::Ok);
    dialog.accept();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Exported 0 Geo Locators.")));
    EXPECT_EQ(contents(path), QByteArray("E N H Name Date Time\r\n"));
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaGeoLocASCII_IO/EportSelection")).toInt(), 2);
}

TEST_F(DiaGeoLocASCII_IOTest, Wgs84FormatWithoutCrsStopsBeforeTheFile)
{
    Tvl::Decode::Fmt::FormatDefCollection formats;
    Tvl::Decode::Fmt::FormatDef wgs84 = Tvl::Decode::Fmt::makeGeoLocatorPointsFormat();
    wgs84.fields[0].FieldOption = 2;
    formats.push_back(wgs84);
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\n");
    file.close();
    for (const int mode : {DiaGeoLocASCII_IO::ExportMode, DiaGeoLocASCII_IO::ImportMode}) {
        DiaGeoLocASCII_IO dialog(dir.path(), CRSDef(), mode);
        dialog.setFormats(formats);
        dialog.geoLocators = twoMarks();
        setFile(dialog, path);
        BoxAnswerer boxes(QMessageBox::Yes);
        dialog.accept();
        ASSERT_FALSE(boxes.texts.isEmpty());
        EXPECT_TRUE(boxes.texts.last().startsWith(
            QStringLiteral("The selected format requires a Datum Transformation")));
        EXPECT_EQ(boxes.icons.last(), QMessageBox::Warning);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(contents(path), QByteArray("old\n"));
}

TEST_F(DiaGeoLocASCII_IOTest, RefusalsKeepTheDialogOpen)
{
    struct Case
    {
        int mode;
        bool withMarks;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {DiaGeoLocASCII_IO::ImportMode, false, QStringLiteral("missing.txt"),
            QStringLiteral("Please select an existing ASCII file.")},
        {DiaGeoLocASCII_IO::ExportMode, false, QStringLiteral("out.txt"),
            QStringLiteral("There are no Geo Locators defined to export.")},
        {DiaGeoLocASCII_IO::ExportMode, true, QStringLiteral("no/such/folder/out.txt"),
            QStringLiteral("Export failed, file could not be written.")},
    };
    for (const Case &c : cases) {
        DiaGeoLocASCII_IO dialog(dir.path(), CRSDef(), c.mode);
        if (c.withMarks)
            dialog.geoLocators = twoMarks();
        setFile(dialog, dir.filePath(c.file));
        BoxAnswerer boxes(QMessageBox::Ok);
        dialog.accept();
        ASSERT_EQ(boxes.texts.size(), 1) << c.message.toStdString();
        EXPECT_EQ(boxes.texts[0], c.message);
        EXPECT_EQ(boxes.icons[0], QMessageBox::Critical);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}
