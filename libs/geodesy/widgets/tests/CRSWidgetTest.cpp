#include "geodesy/CrsCollection.h"
#include "geodesy/CrsText.h"
#include "geodesy/GdalData.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/widgets/CRSWidget.h"
#include "geodesy/widgets/DiaEditGeo.h"
#include "geodesy/widgets/DiaImportGeo.h"
#include "math/Point3D.h"
#include "util/FilePaths.h"

#include "testing/WidgetScreenshot.h"

#include "GridTestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Tvl::GeoWidgets::CRSWidget;
using Tvl::Math::CRSDef;

namespace {

class CRSWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
        ASSERT_TRUE(m_shared.isValid());
        m_savedShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_shared.path());
    }
    void TearDown() override { Tvl::Util::setSharedAppDataFolder(m_savedShared); }

    static QComboBox *types(const CRSWidget &widget) { return widget.comboBox(); }
    static QComboBox *details(const CRSWidget &widget) { return widget.detailsComboBox(); }
    static QPushButton *button(const CRSWidget &widget, const char *name)
    {
        return widget.findChild<QPushButton *>(QLatin1String(name));
    }
    static void chooseType(const CRSWidget &widget, const QString &text)
    {
        const int index = types(widget)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        types(widget)->setCurrentIndex(index);
    }

    static void loseFocus(const CRSWidget &widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(details(widget), &out);
    }

    // Runs the action and hands the first modal dialog it opens to the handler.
    template<typename Dialog>
    static void whenOpened(const std::function<void(Dialog &)> &handler)
    {
        QTimer::singleShot(0, [handler] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible()) {
                    handler(*dialog);
                    return;
                }
        });
    }

    QTemporaryDir m_shared;
    QString m_savedShared;
};

} // namespace

TEST_F(CRSWidgetTest, TypesOfferedByTheFlagsNotUsedFirst)
{
    CRSWidget widget;
    EXPECT_EQ(types(widget)->count(), 0);
    widget.loadPredefinedLists();
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    widget.setCRS(CRSDef(), 7);
    QStringList texts;
    for (int i = 0; i < types(widget)->count(); ++i)
        texts << types(widget)->itemText(i);
    EXPECT_EQ(texts,
        (QStringList { "Not Used", "ETRS-89", "WGS-84", QString(), "Predefined", "By EPSG Code",
            "Custom", "Local Projection" }));
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Not Used"));
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_FALSE(button(widget, "btnTest")->isEnabled());
    EXPECT_EQ(changes, 1);
    chooseType(widget, QStringLiteral("Local Projection"));
    EXPECT_EQ(widget.getCRS(), CRSDef(CRSDef::KindLocal, std::wstring()));
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_EQ(changes, 2);
}

TEST_F(CRSWidgetTest, WgsShownDisabledAndSwitchingToEpsgOffers23031)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(4326), 5);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("WGS-84"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("EPSG:4326"));
    EXPECT_FALSE(details(widget)->isEnabled());
    EXPECT_EQ(widget.getCRS(), CRSDef(4326));
    EXPECT_EQ(button(widget, "btnEdit")->text(), QStringLiteral("View..."));
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    chooseType(widget, QStringLiteral("By EPSG Code"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(widget.getCRS(), CRSDef(23031));
    EXPECT_TRUE(details(widget)->currentText().startsWith(QStringLiteral("23031 - ")));
    EXPECT_TRUE(details(widget)->isEnabled());
}

TEST_F(CRSWidgetTest, StoredCodeNotListedComesBackUnchanged)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    // 7415 (RD with NAP heights) is a compound system, not in the projected list.
    widget.setCRS(CRSDef(7415), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("By EPSG Code"));
    EXPECT_EQ(details(widget)->currentIndex(), -1);
    EXPECT_EQ(widget.getCRS(), CRSDef(7415));
    // Losing the focus unedited keeps it too.
    loseFocus(widget);
    EXPECT_EQ(widget.getCRS(), CRSDef(7415));
}

TEST_F(CRSWidgetTest, TypedDigitsTakeTheFirstRowStartingWithThem)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(23031), 4);
    EXPECT_TRUE(details(widget)->currentText().startsWith(QStringLiteral("23031 - ")));
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    widget.show();
    QLineEdit *edit = details(widget)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("28992"));
    // Leaving the field without enter still takes the text.
    loseFocus(widget);
    EXPECT_EQ(widget.getCRS(), CRSDef(28992));
    EXPECT_GE(changes, 1);
}

TEST_F(CRSWidgetTest, Proj4InTheListIsPredefinedOtherwiseCustom)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    Tvl::GDALWrapper::CrsCollection list;
    const CRSDef listed = list.entries().front();
    widget.setCRS(listed, 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Predefined"));
    EXPECT_EQ(details(widget)->currentIndex(), 0);
    EXPECT_EQ(widget.getCRS(), listed);

    const CRSDef own = CRSDef::fromProj4(QStringLiteral("+proj=utm +zone=31 +ellps=WGS84 +tvldescr=Own"));
    widget.setCRS(own, 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("Own"));
    EXPECT_EQ(details(widget)->toolTip(), QString::fromStdWString(own.definition));
    EXPECT_EQ(button(widget, "btnEdit")->text(), QStringLiteral("Edit..."));
    EXPECT_EQ(widget.getCRS(), own);
}

TEST_F(CRSWidgetTest, UnofferedSystemIsShownAndKept)
{
    CRSWidget widget;
    widget.setCRS(CRSDef(CRSDef::KindLocal, std::wstring()), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Local Projection"));
    EXPECT_EQ(widget.getCRS(), CRSDef(CRSDef::KindLocal, std::wstring()));
    // Without bit 0 ETRS-89 is an EPSG code like any other.
    widget.setCRS(CRSDef(4258), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("By EPSG Code"));
    EXPECT_EQ(widget.getCRS(), CRSDef(4258));
}

TEST_F(CRSWidgetTest, LayoutBitsAndDisabledWidget)
{
    CRSWidget widget;
    widget.setCRS(CRSDef(28992), 0x30);
    EXPECT_TRUE(widget.findChild<QLabel *>(QStringLiteral("lbType"))->isHidden());
    EXPECT_TRUE(widget.findChild<QLabel *>(QStringLiteral("lbSelection"))->isHidden());
    EXPECT_TRUE(button(widget, "btnTest")->isHidden());
    widget.setCRS(CRSDef(28992), 0);
    EXPECT_FALSE(widget.findChild<QLabel *>(QStringLiteral("lbType"))->isHidden());
    EXPECT_FALSE(button(widget, "btnTest")->isHidden());
    widget.setEnabled(false);
    widget.setCRS(CRSDef(28992), 0);
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_TRUE(widget.savePredefinedLists());
    EXPECT_FALSE(QFileInfo::exists(Tvl::GDALWrapper::CrsCollection::userFilePath()));
}

TEST_F(CRSWidgetTest, ImportedCustomSystemSavedToTheListKeepsItsShift)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(), 4);
    chooseType(widget, QStringLiteral("Custom"));
    whenOpened<Tvl::GeoWidgets::DiaEditGeo>([](Tvl::GeoWidgets::DiaEditGeo &editor) {
        whenOpened<Tvl::GeoWidgets::DiaImportGeo>([](Tvl::GeoWidgets::DiaImportGeo &import) {
            import.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        editor.findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        auto *name = editor.findChild<QLineEdit *>(QStringLiteral("edtName"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("RD from EPSG"));
        editor.findChild<QCheckBox *>(QStringLiteral("cbSavePredfined"))->setChecked(true);
        editor.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    button(widget, "btnEdit")->click();
    const CRSDef chosen = widget.getCRS();
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Predefined"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("RD from EPSG"));
    // The user file now holds it; a fresh list reads it back.
    Tvl::GDALWrapper::CrsCollection reread;
    const CRSDef *stored = reread.findByName(QStringLiteral("RD from EPSG"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, chosen);
    Tvl::GDALWrapper::GeoTransform transform(CRSDef::wgs84(), *stored, 0);
    Tvl::Math::Point3D point(4.9, 52.0, 0.0);
    ASSERT_TRUE(transform.transform(point));
    // cs2cs EPSG:4326 EPSG:28992: 121542.972 445847.830
    EXPECT_NEAR(point.x, 121542.972, 0.001);
    EXPECT_NEAR(point.y, 445847.830, 0.001);
    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("crs-widget")).isNull());
}

namespace {

// A grid of one constant value over western Europe, so that the predefined
// systems' grids (not shipped with PROJ) exist for both this code and cs2cs.
constexpr double kSouth = 35.0, kNorth = 60.0, kWest = -12.0, kEast = 10.0, kStep = 1.0;

QByteArray ntv2Grid()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const auto label = [&out](const char *text) {
        out.writeRawData(QByteArray(text).leftJustified(8, ' ', true).constData(), 8);
    };
    const auto integer = [&](const char *key, qint32 value) {
        label(key);
        out << value << qint32(0);
    };
    const auto text = [&](const char *key, const char *value) {
        label(key);
        label(value);
    };
    const auto real = [&](const char *key, double value) {
        label(key);
        out << value;
    };
    integer("NUM_OREC", 11);
    integer("NUM_SREC", 11);
    integer("NUM_FILE", 1);
    text("GS_TYPE", "SECONDS");
    text("VERSION", "NTv2.0");
    text("SYSTEM_F", "LOCAL");
    text("SYSTEM_T", "ETRS89");
    real("MAJOR_F", 6377397.155);
    real("MINOR_F", 6356078.963);
    real("MAJOR_T", 6378137.0);
    real("MINOR_T", 6356752.314);
    text("SUB_NAME", "ALL");
    text("PARENT", "NONE");
    text("CREATED", "20261228");
    text("UPDATED", "20261228");
    // Seconds; longitudes positive west.
    real("S_LAT", kSouth * 3600.0);
    real("N_LAT", kNorth * 3600.0);
    real("E_LONG", -kEast * 3600.0);
    real("W_LONG", -kWest * 3600.0);
    real("LAT_INC", kStep * 3600.0);
    real("LONG_INC", kStep * 3600.0);
    const int rows = int((kNorth - kSouth) / kStep) + 1, columns = int((kEast - kWest) / kStep) + 1;
    integer("GS_COUNT", rows * columns);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (int i = 0; i < rows * columns; ++i)
        out << 0.35f << -0.25f << 0.0f << 0.0f;
    label("END");
    out << qint32(0) << qint32(0);
    return bytes;
}

QByteArray gtxGrid()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const int rows = int((kNorth - kSouth) / kStep) + 1, columns = int((kEast - kWest) / kStep) + 1;
    out << kSouth << kWest << kStep << kStep << qint32(rows) << qint32(columns);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (int i = 0; i < rows * columns; ++i)
        out << 42.5f;
    return bytes;
}

struct Projected
{
    bool ok = false;
    double x = 0.0;
    double y = 0.0;
};

// cs2cs of a WGS 84 position into the target ("EPSG:n" or a PROJ.4 text).
Projected cs2cs(const QString &target, double lon, double lat)
{
    Projected result;
    QProcess process;
    QStringList arguments = { QStringLiteral("-f"), QStringLiteral("%.4f"), QStringLiteral("+proj=longlat"),
        QStringLiteral("+datum=WGS84"), QStringLiteral("+no_defs"), QStringLiteral("+to") };
    arguments += target.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    process.start(QStringLiteral("cs2cs"), arguments);
    if (!process.waitForStarted())
        return result;
    process.write(QByteArray::number(lon, 'f', 9) + ' ' + QByteArray::number(lat, 'f', 9) + " 0\n");
    process.closeWriteChannel();
    process.waitForFinished();
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    if (fields.size() < 2)
        return result;
    bool okX = false, okY = false;
    result.x = fields[0].toDouble(&okX);
    result.y = fields[1].toDouble(&okY);
    result.ok = okX && okY;
    return result;
}

Projected project(const CRSDef &crs, double lon, double lat)
{
    Tvl::GDALWrapper::GeoTransform transform(CRSDef::wgs84(), crs, 0);
    Tvl::Math::Point3D point(lon, lat, 0.0);
    Projected result;
    result.ok = transform.transform(point);
    result.x = point.x;
    result.y = point.y;
    return result;
}

struct Sample
{
    const char *crs; // an EPSG code, or the name of a predefined entry
    double lon;
    double lat;
};

class CRSChooserRoutesTest : public CRSWidgetTest
{
protected:
    void SetUp() override
    {
        CRSWidgetTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty())
            GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
        m_grids.activate();
        // A message box would wait for ever: answer it, and fail.
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "message: " << box->text().toStdString();
                box->reject();
            }
        });
        m_watchdog.start(50);
    }

    // The catalogue loaders point GDAL back at the suite's own data folder.
    Projected ours(const CRSDef &crs, double lon, double lat)
    {
        m_grids.activate();
        return project(crs, lon, lat);
    }

    // The grids a definition names, written into the grid folder; the text
    // with the grids' full paths and without the suite's own keys, for cs2cs.
    QString referenceText(const CRSDef &crs) const
    {
        QString text = QString::fromStdWString(crs.definition);
        static const QRegularExpression grids(QStringLiteral("\\+(nadgrids|geoidgrids)=(\\S+)"));
        for (auto it = grids.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(2);
            GridTestFolder::writeFile(
                m_grids.grid(name), name.endsWith(QLatin1String(".gsb")) ? ntv2Grid() : gtxGrid());
        }
        text.replace(grids, QStringLiteral("+\\1=") + m_grids.grids() + QStringLiteral("/\\2"));
        // The suite's keys; a name runs up to the next key.
        text.remove(QRegularExpression(QStringLiteral("\\+tvl\\w*(=[^+]*)?")));
        return text.simplified();
    }

    // What each route of the chooser makes of the system: handed on as chosen,
    // and taken over as a custom system, which starts from what View... shows.
    std::vector<std::pair<const char *, CRSDef>> routes(const CRSDef &crs)
    {
        std::vector<std::pair<const char *, CRSDef>> found;
        CRSWidget widget;
        widget.loadPredefinedLists();
        widget.setCRS(crs, 4);
        found.emplace_back("handed on", widget.getCRS());

        chooseType(widget, QStringLiteral("Custom"));
        whenOpened<Tvl::GeoWidgets::DiaEditGeo>([this](Tvl::GeoWidgets::DiaEditGeo &dialog) {
            m_grids.activate();
            dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            if (dialog.isVisible())
                dialog.reject();
        });
        button(widget, "btnEdit")->click();
        found.emplace_back("custom", widget.getCRS());
        return found;
    }

    void expectAgreement(const CRSDef &crs, const QString &reference, const Sample &sample)
    {
        const Projected expected = cs2cs(reference, sample.lon, sample.lat);
        ASSERT_TRUE(expected.ok) << sample.crs << ": " << reference.toStdString();
        for (const auto &[route, definition] : routes(crs)) {
            const std::string what = std::string(sample.crs) + ", " + route + ": "
                + QString::fromStdWString(definition.definition).toStdString();
            const Projected mine = ours(definition, sample.lon, sample.lat);
            ASSERT_TRUE(mine.ok) << what;
            EXPECT_NEAR(mine.x, expected.x, 0.001) << what;
            EXPECT_NEAR(mine.y, expected.y, 0.001) << what;
        }
    }

    GridTestFolder m_grids;
    QTimer m_watchdog;
};

} // namespace

TEST_F(CRSChooserRoutesTest, EveryPredefinedSystemAgreesWithCs2csOnEveryRoute)
{
    const Sample samples[] = { { "NL - Rijksdriehoek(RD) NAP 2008 (NTv2)", 5.0, 52.0 },
        { "BE - ETRS89 / Belgian Lambert 2008/ TAW", 4.4, 50.8 },
        { "BE - ETRS89 / UTM 31/ TAW", 4.4, 50.8 }, { "PT - TM06 ETRS-89/PT-08", -8.1, 39.7 },
        { "UK - OSGB1936/OSTN02", -2.0, 53.0 } };
    const Tvl::GDALWrapper::CrsCollection list;
    ASSERT_FALSE(list.entries().empty());
    for (const CRSDef &entry : list.entries()) {
        const QString name = Tvl::GDALWrapper::crsDisplayText(entry);
        const auto sample = std::find_if(std::begin(samples), std::end(samples),
            [&name](const Sample &s) { return name == QLatin1String(s.crs); });
        ASSERT_NE(sample, std::end(samples)) << "no sample position for " << name.toStdString();
        expectAgreement(entry, referenceText(entry), *sample);
    }
}

TEST_F(CRSChooserRoutesTest, EpsgSystemsAgreeWithCs2csOnEveryRoute)
{
    // Systems whose datum PROJ shifts to WGS 84 by a Helmert transformation,
    // and two on ETRS 89 and WGS 84 themselves.
    const Sample samples[] = { { "28992", 5.0, 52.0 }, { "27700", -2.0, 53.0 },
        { "31370", 4.4, 50.8 }, { "2100", 23.7, 38.0 }, { "25831", 4.4, 50.8 },
        { "32631", 4.9, 52.37 } };
    for (const Sample &sample : samples)
        expectAgreement(CRSDef(QString::fromLatin1(sample.crs).toInt()),
            QStringLiteral("EPSG:") + QLatin1String(sample.crs), sample);
}
