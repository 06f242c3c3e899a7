/*
 * Drives the TvlGeo window as a user would, from the default CRS pair through converting, swapping
 * and CRS Setup to a restart. The fixture points the settings and the shared data folder at a
 * temporary directory, so a second window built in the same test stands for a restart and reads
 * back what the first one stored. Widgets are reached by object name, so renaming one breaks the
 * lookups here. Modal dialogs block the call that opens them, so whatever answers them has to be
 * set up before that call.
 */
#include "tvlgeo/app/TvlGeo.h"

#include "geodesy/CrsCollection.h"
#include "geodesy/CrsText.h"
#include "geodesy/widgets/CRSWidget.h"
#include "geodesy/widgets/DiaEditGeo.h"
#include "tvlgeo/app/GeoSetup.h"
#include "util/FilePaths.h"
#include "widgets/coordinates/CoordinateWidget.h"

#include "testing/ModalAnswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;
using Tvl::TvlGeo::TvlGeo;
using Tvl::Widgets::CoordinateWidget;

namespace {

class TvlGeoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // As the program's: settings without an organisation cannot be saved.
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Format and path have to be set before the first QSettings() below, which takes its file
        // location at construction; otherwise clear() would empty some other settings file.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QSettings().clear();
        // The shared folder outlives the fixture, so the old value is kept for TearDown to put
        // back before the next test.
        m_savedShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_dir.filePath(QStringLiteral("shared")));
    }
    void TearDown() override
    {
        Tvl::Util::setSharedAppDataFolder(m_savedShared);
        QSettings().clear();
    }

    static CoordinateWidget *widget(TvlGeo &window, const char *name)
    {
        // Searches the whole child tree and gives null when name or type does not match; the
        // window keeps ownership.
        return window.findChild<CoordinateWidget *>(QLatin1String(name));
    }

    // Closes the message box that the next step opens and keeps its text.
    QString closeNextMessageBox()
    {
        m_messageText.clear();
        // A zero timer does not fire here but at the next turn of an event loop, which is the one
        // the message box starts while it blocks. So this is called before the step that opens the
        // box, and the text is read from m_messageText after that step.
        QTimer::singleShot(0, [this]() {
            // The cast gives null when no modal widget is up or it is not a message box; the text
            // then stays empty and a check on it fails.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_messageText = box->text();
                box->accept();
            }
        });
        return m_messageText;
    }

    // Opens CRS Setup, hands the dialog to the answer and closes it as the answer leaves it.
    static void inCrsSetup(
        TvlGeo &window, const std::function<void(Tvl::TvlGeo::GeoSetup &)> &answer)
    {
        Tvl::Testing::ModalAnswer<Tvl::TvlGeo::GeoSetup> setup(answer);
        window.openCrsSetup();
        // Expectations inside an answer that never ran would go unnoticed, hence the count.
        // ASSERT_EQ leaves only this helper on failure, not the calling test.
        ASSERT_EQ(setup.answered(), 1);
    }

    static QStringList predefinedNames(const Tvl::GeoWidgets::CRSWidget &widget)
    {
        // Switches the chooser to Predefined and leaves it there, so a check on its current
        // selection has to come before this call.
        QComboBox *types = widget.comboBox();
        types->setCurrentIndex(types->findText(QStringLiteral("Predefined")));
        QStringList names;
        for (int i = 0; i < widget.detailsComboBox()->count(); ++i)
            names << widget.detailsComboBox()->itemText(i);
        return names;
    }

    // Removed with the fixture, which is after TearDown has cleared the settings kept in it.
    QTemporaryDir m_dir;
    QString m_messageText;
    QString m_savedShared;
};

} // namespace

TEST_F(TvlGeoTest, FirstStartShowsTheDefaultPairAndPoint)
{
    // SetUp emptied the settings, so there is no stored pair and the window has to fall back on
    // its own.
    TvlGeo window;
    EXPECT_EQ(window.crs1(), CRSDef(4258));
    EXPECT_EQ(window.crs2(), CRSDef(23031));
    const Point3D point = widget(window, "widgetCRS1")->coordinate();
    EXPECT_DOUBLE_EQ(point.x, 52.0);
    EXPECT_DOUBLE_EQ(point.y, 4.0);
    EXPECT_DOUBLE_EQ(point.z, 0.0);
    const auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("1:EPSG:4258"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("2:EPSG:23031"));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// ED50 with its datum shift to WGS 84 (EPSG's -87 -98 -121), as the system's own definition gives:
// echo "4 52" | cs2cs -d 3 +proj=longlat +ellps=GRS80 +towgs84=0,0,0 +to +proj=utm +zone=31
// +ellps=intl +towgs84=-87,-98,-121 gives 568743.435 5761720.773.
TEST_F(TvlGeoTest, WindowAndButtonsCarryTheirPictures)
{
    // QIcon has no equality operator, so the 32-pixel renderings are compared. Two null icons
    // would give equal empty images, which is why nulls are ruled out first.
    const auto shows = [](const QIcon &icon, const QString &path) {
        const QIcon expected(path);
        return !expected.isNull() && !icon.isNull()
            && icon.pixmap(32).toImage() == expected.pixmap(32).toImage();
    };
    TvlGeo window;
    EXPECT_TRUE(shows(window.windowIcon(), QStringLiteral(":/TvlGeo/Resources/geodetics.png")));
    const std::pair<const char *, const char *> buttons[] = { { "btnForward", "go-next.png" },
        { "btnBack", "go-previous.png" }, { "btnSwap", "arrow-left-right.png" } };
    for (const auto &[name, file] : buttons)
        EXPECT_TRUE(shows(window.findChild<QToolButton *>(QLatin1String(name))->icon(),
            QStringLiteral(":/TvlGeo/Resources/") + QLatin1String(file)))
            << name;
}

TEST_F(TvlGeoTest, ConvertsForwardAsProjAndBackAgain)
{
    TvlGeo window;
    CoordinateWidget *first = widget(window, "widgetCRS1");
    CoordinateWidget *second = widget(window, "widgetCRS2");
    first->setCoordinate(Point3D(4.0, 52.0, 0.0), QString());
    window.convertForward();
    const Point3D projected = second->coordinate();
    // The expected values have three decimals; 5e-4 is half a unit of the last one.
    EXPECT_NEAR(projected.x, 568743.435, 5e-4);
    EXPECT_NEAR(projected.y, 5761720.773, 5e-4);

    // Emptied so that the 4 and 52 typed in above cannot pass for the result of the backward
    // conversion.
    first->clearValues();
    window.convertBackward();
    const Point3D back = first->coordinate();
    // 1e-8 degree is about a millimetre on the ground.
    EXPECT_NEAR(back.x, 4.0, 1e-8);
    EXPECT_NEAR(back.y, 52.0, 1e-8);
}

TEST_F(TvlGeoTest, SwappingTwiceRestoresTheDisplay)
{
    TvlGeo window;
    CoordinateWidget *first = widget(window, "widgetCRS1");
    CoordinateWidget *second = widget(window, "widgetCRS2");
    // Values unlike those of the first widget, with a height other than zero, so that a swap that
    // does nothing or drops z shows up: after one swap the first widget has to hold x = 568653.
    second->setCoordinateValues(Point3D(568653.0, 5761630.0, 1.5), QStringLiteral("m"));
    const Point3D before1 = first->coordinate();
    const Point3D before2 = second->coordinate();
    window.swapCoordinates();
    EXPECT_DOUBLE_EQ(first->coordinate().x, before2.x);
    window.swapCoordinates();
    EXPECT_DOUBLE_EQ(first->coordinate().x, before1.x);
    EXPECT_DOUBLE_EQ(first->coordinate().y, before1.y);
    EXPECT_DOUBLE_EQ(second->coordinate().x, before2.x);
    EXPECT_DOUBLE_EQ(second->coordinate().z, before2.z);
}

TEST_F(TvlGeoTest, FailedForwardConversionClearsTheTarget)
{
    TvlGeo window;
    window.setCrsPair(CRSDef(4258), CRSDef::fromProj4(QStringLiteral("+proj=nonsense")));
    CoordinateWidget *second = widget(window, "widgetCRS2");
    // Filled with values other than zero, as the zeros expected below would otherwise prove
    // nothing.
    second->setCoordinateValues(Point3D(1.0, 2.0, 3.0), QStringLiteral("m"));
    const Point3D source = widget(window, "widgetCRS1")->coordinate();
    closeNextMessageBox();
    window.convertForward();
    EXPECT_TRUE(m_messageText.startsWith(QStringLiteral("Failed to convert, Error = ")))
        << m_messageText.toStdString();
    EXPECT_EQ(second->coordinate().x, 0.0);
    EXPECT_EQ(second->coordinate().z, 0.0);
    // A failed conversion clears the target only; the source point has to survive it.
    EXPECT_DOUBLE_EQ(widget(window, "widgetCRS1")->coordinate().x, source.x);
}

TEST_F(TvlGeoTest, EpsgAndProj4DefinitionsComeBackAfterARestart)
{
    const CRSDef proj4
        = CRSDef::fromProj4(QStringLiteral("+proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs"));
    {
        // The inner scope destroys the first window before the second is built, so the pair can
        // only come back through what was stored.
        TvlGeo window;
        window.setCrsPair(CRSDef(4326), proj4);
        window.close();
    }
    // An EPSG definition is stored as its bare code, without a prefix.
    EXPECT_EQ(QSettings().value(QStringLiteral("DatumDef1")).toString(), QStringLiteral("4326"));
    TvlGeo window;
    EXPECT_EQ(window.crs1(), CRSDef(4326));
    EXPECT_EQ(window.crs1().kind, CRSDef::KindEpsg);
    EXPECT_EQ(window.crs2(), proj4);
}

TEST_F(TvlGeoTest, NoConversionComesBackAsTheDefault)
{
    {
        TvlGeo window;
        // Default-constructed definitions stand for no conversion; the next start has to replace
        // both with the pair of a first start, 4258 and 23031.
        window.setCrsPair(CRSDef(), CRSDef());
        window.close();
    }
    TvlGeo window;
    EXPECT_EQ(window.crs1(), CRSDef(4258));
    EXPECT_EQ(window.crs2(), CRSDef(23031));
}

TEST_F(TvlGeoTest, CrsSavedThroughCrsSetupIsInTheUserFileAndOfferedAgain)
{
    const QString name = QStringLiteral("Harbour Grid 2026");
    {
        TvlGeo window;
        inCrsSetup(window, [&](Tvl::TvlGeo::GeoSetup &setup) {
            auto *chooser
                = setup.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("widgetCRS1"));
            chooser->comboBox()->setCurrentIndex(
                chooser->comboBox()->findText(QStringLiteral("Custom")));
            // Nested inside the answer to CRS Setup: the click on btnEdit below blocks until the
            // editor closes, so its answer has to exist by then.
            Tvl::Testing::ModalAnswer<Tvl::GeoWidgets::DiaEditGeo> editor(
                [&](Tvl::GeoWidgets::DiaEditGeo &dialog) {
                    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtName"));
                    edit->setText(name);
                    dialog.findChild<QCheckBox *>(QStringLiteral("cbSavePredfined"))
                        ->setChecked(true);
                    dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
                    // If OK did not close the editor, it would stay open and the click would never
                    // return; rejecting it lets the test go on to the checks below.
                    if (dialog.isVisible())
                        dialog.reject();
                });
            chooser->findChild<QPushButton *>(QStringLiteral("btnEdit"))->click();
            EXPECT_EQ(editor.answered(), 1);
            setup.accept();
        });
        EXPECT_EQ(Tvl::GDALWrapper::crsDisplayText(window.crs1()), name);
        // Offered again in the same session.
        inCrsSetup(window, [&](Tvl::TvlGeo::GeoSetup &setup) {
            EXPECT_TRUE(predefinedNames(
                *setup.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("widgetCRS2")))
                            .contains(name));
            // These visits only look, and rejecting leaves the pair of the window as it was.
            setup.reject();
        });
        window.close();
    }
    QFile user(Tvl::GDALWrapper::CrsCollection::userFilePath());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(user.readAll()).contains(name));

    TvlGeo window;
    inCrsSetup(window, [&](Tvl::TvlGeo::GeoSetup &setup) {
        auto *chooser = setup.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("widgetCRS1"));
        // Checked before predefinedNames(), which changes the type of the chooser it is given;
        // that call therefore gets the other chooser, widgetCRS2.
        EXPECT_EQ(chooser->comboBox()->currentText(), QStringLiteral("Predefined"));
        EXPECT_EQ(chooser->detailsComboBox()->currentText(), name);
        EXPECT_TRUE(predefinedNames(
            *setup.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("widgetCRS2")))
                        .contains(name));
        setup.reject();
    });
}

TEST_F(TvlGeoTest, Screenshot)
{
    TvlGeo window;
    window.show();
    widget(window, "widgetCRS1")->setCoordinate(Point3D(4.0, 52.0, 0.0), QString());
    window.convertForward();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    // Goes to the system's temporary folder, not m_dir, so the picture outlives the test.
    const QString path = QDir::temp().filePath(QStringLiteral("tvlgeo-window.png"));
    EXPECT_TRUE(window.grab().save(path));
}
