#include "tvlgeo/app/TvlGeo.h"

#include "tvlgeo/app/DiaConvertFiles.h"
#include "tvlgeo/app/DiaGeoidConversion.h"
#include "tvlgeo/app/GeoSetup.h"

#include "geodesy/CrsText.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4Text.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/SettingsSave.h"
#include "widgets/coordinates/CoordinateWidget.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tvl::TvlGeo {

namespace {

const char *const layoutKey = "Layout";
const char *const geometryKey = "LayoutGeometry";

QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, const QString &tooltip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/TvlGeo/Resources/") + QLatin1String(icon)));
    button->setToolTip(tooltip);
    return button;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

Math::CRSDef crsOrDefault(const QString &text, int defaultCode)
{
    return text.isEmpty() ? Math::CRSDef(defaultCode) : GDALWrapper::crsFromText(text);
}

} // namespace

TvlGeo::TvlGeo(QWidget *parent)
    : QMainWindow(parent)
{
    buildForm();
    loadSettings();
    refreshCrsDisplay();
    AppUtil::addAboutToSystemMenu({ QStringLiteral("TvlGeo") }, this);
}

TvlGeo::~TvlGeo() = default;

void TvlGeo::buildForm()
{
    setObjectName(QStringLiteral("TvlGeoClass"));
    setWindowTitle(QStringLiteral("Tarvelin Coordinate Convertor"));
    resize(783, 547);
    setWindowIcon(QIcon(QStringLiteral(":/TvlGeo/Resources/geodetics.png")));
    auto *toolBar = addToolBar(QString());
    toolBar->setObjectName(QStringLiteral("mainToolBar"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *top = new QHBoxLayout;
    auto *group1 = new QGroupBox(QStringLiteral("CRS 1"), central);
    m_widgetCrs1 = new Widgets::CoordinateWidget(group1);
    m_widgetCrs1->setObjectName(QStringLiteral("widgetCRS1"));
    (new QVBoxLayout(group1))->addWidget(m_widgetCrs1);
    auto *group2 = new QGroupBox(QStringLiteral("CRS 2"), central);
    m_widgetCrs2 = new Widgets::CoordinateWidget(group2);
    m_widgetCrs2->setObjectName(QStringLiteral("widgetCRS2"));
    (new QVBoxLayout(group2))->addWidget(m_widgetCrs2);

    auto *buttons = new QVBoxLayout;
    auto *forward = toolButton(
        central, "btnForward", "go-next.png", QStringLiteral("Convert From Datum 1 to 2"));
    auto *back = toolButton(
        central, "btnBack", "go-previous.png", QStringLiteral("Convert From Datum 2 to Datum 1"));
    auto *swap = toolButton(
        central, "btnSwap", "arrow-left-right.png", QStringLiteral("Swap Coordinates"));
    buttons->addStretch();
    buttons->addWidget(forward);
    buttons->addWidget(back);
    buttons->addWidget(swap);
    buttons->addStretch();
    top->addWidget(group1, 1);
    top->addLayout(buttons);
    top->addWidget(group2, 1);
    layout->addLayout(top);

    auto *definitions = new QGroupBox(
        QStringLiteral("Coordinate Reference System (CRS) Definition Strings"), central);
    m_tabWidget = new QTabWidget(definitions);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_proj4Prim = new QTextEdit(m_tabWidget);
    m_proj4Prim->setObjectName(QStringLiteral("teProj4Prim"));
    m_proj4Prim->setReadOnly(true);
    m_proj4Sec = new QTextEdit(m_tabWidget);
    m_proj4Sec->setObjectName(QStringLiteral("teProj4Sec"));
    m_proj4Sec->setReadOnly(true);
    m_tabWidget->addTab(m_proj4Prim, QStringLiteral("1:"));
    m_tabWidget->addTab(m_proj4Sec, QStringLiteral("2:"));
    (new QVBoxLayout(definitions))->addWidget(m_tabWidget);
    layout->addWidget(definitions, 1);

    auto *bottom = new QHBoxLayout;
    auto *setup = pushButton(central, "btnSetup", QStringLiteral("CRS Setup..."));
    auto *files = pushButton(central, "btnConvert", QStringLiteral("Convert Files..."));
    auto *geoid = pushButton(central, "btnGTX", QStringLiteral("Geoid Conversion..."));
    bottom->addWidget(setup);
    bottom->addWidget(files);
    bottom->addWidget(geoid);
    bottom->addStretch();
    layout->addLayout(bottom);
    setCentralWidget(central);

    setTabOrder(forward, back);
    setTabOrder(back, swap);
    setTabOrder(swap, m_tabWidget);
    setTabOrder(m_tabWidget, m_proj4Prim);
    setTabOrder(m_proj4Prim, m_proj4Sec);
    setTabOrder(m_proj4Sec, setup);
    setTabOrder(setup, files);

    connect(forward, &QToolButton::clicked, this, &TvlGeo::convertForward);
    connect(back, &QToolButton::clicked, this, &TvlGeo::convertBackward);
    connect(swap, &QToolButton::clicked, this, &TvlGeo::swapCoordinates);
    connect(setup, &QPushButton::clicked, this, &TvlGeo::openCrsSetup);
    connect(files, &QPushButton::clicked, this, &TvlGeo::openFileConversion);
    connect(geoid, &QPushButton::clicked, this, &TvlGeo::openGeoidConversion);
}

void TvlGeo::openCrsSetup()
{
    GeoSetup dialog(m_crs1, m_crs2, m_crsCollection, this);
    if (dialog.exec() == QDialog::Accepted)
        setCrsPair(dialog.crs1(), dialog.crs2());
}

void TvlGeo::openFileConversion()
{
    DiaConvertFiles dialog(m_crs1, m_crs2, this);
    dialog.exec();
}

void TvlGeo::openGeoidConversion()
{
    DiaGeoidConversion dialog(m_crs1, m_crs2, this);
    dialog.exec();
}

void TvlGeo::setCrsPair(const Math::CRSDef &crs1, const Math::CRSDef &crs2)
{
    m_crs1 = crs1;
    m_crs2 = crs2;
    refreshCrsDisplay();
}

void TvlGeo::refreshCrsDisplay()
{
    struct Side
    {
        const Math::CRSDef &crs;
        bool &geographic;
        QString &unit;
        QTextEdit *text;
        Widgets::CoordinateWidget *widget;
    };
    const Side sides[] = { { m_crs1, m_crs1Geographic, m_unit1, m_proj4Prim, m_widgetCrs1 },
        { m_crs2, m_crs2Geographic, m_unit2, m_proj4Sec, m_widgetCrs2 } };
    for (int i = 0; i < 2; ++i) {
        const Side &side = sides[i];
        m_tabWidget->setTabText(
            i, QString::number(i + 1) + QLatin1Char(':') + GDALWrapper::crsDisplayText(side.crs));
        const QString proj4 = GDALWrapper::crsProj4Text(side.crs);
        side.unit = GDALWrapper::proj4Unit(proj4, false).name;
        side.geographic = GDALWrapper::isGeographicProj4(proj4);
        side.text->setPlainText(proj4);
        side.widget->setProjected(!side.geographic, side.unit);
    }
}

void TvlGeo::showPoint(Widgets::CoordinateWidget *widget, const Math::Point3D &point,
    bool geographic, const QString &unit) const
{
    if (geographic)
        widget->setCoordinate(point, unit);
    else
        widget->setCoordinateValues(point, unit);
}

bool TvlGeo::convert(bool forward)
{
    // The texts shown are what is converted with, built anew at every click.
    GDALWrapper::GeoTransform transform(Math::CRSDef::fromProj4(m_proj4Prim->toPlainText()),
        Math::CRSDef::fromProj4(m_proj4Sec->toPlainText()), 1);
    Widgets::CoordinateWidget *source = forward ? m_widgetCrs1 : m_widgetCrs2;
    Widgets::CoordinateWidget *target = forward ? m_widgetCrs2 : m_widgetCrs1;
    const Math::Point3D original = source->coordinate();
    Math::Point3D point = original;
    const bool ok = forward ? transform.transform(point) : transform.inverseTransform(point);
    if (!ok) {
        target->clearValues();
        QMessageBox::critical(this, QString(),
            QStringLiteral("Failed to convert, Error = ") + transform.lastErrorText());
        return false;
    }
    showPoint(m_widgetCrs1, forward ? original : point, m_crs1Geographic, m_unit1);
    showPoint(m_widgetCrs2, forward ? point : original, m_crs2Geographic, m_unit2);
    return true;
}

void TvlGeo::convertForward()
{
    convert(true);
}

void TvlGeo::convertBackward()
{
    convert(false);
}

void TvlGeo::swapCoordinates()
{
    const Math::Point3D point1 = m_widgetCrs1->coordinate();
    const Math::Point3D point2 = m_widgetCrs2->coordinate();
    showPoint(m_widgetCrs1, point2, m_crs1Geographic, m_unit1);
    showPoint(m_widgetCrs2, point1, m_crs2Geographic, m_unit2);
}

void TvlGeo::closeEvent(QCloseEvent *event)
{
    QString reason;
    // Not saved: the user may free space and close again, or close without them.
    if (!m_crsCollection.save(&reason)
        && QMessageBox::question(this, QString(),
               QStringLiteral("The CRS Definition files could not be saved:\n") + reason
                   + QStringLiteral("\n\nClose without saving them?"))
            != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

void TvlGeo::loadSettings()
{
    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(geometryKey)).toByteArray());
    restoreState(settings.value(QLatin1String(layoutKey)).toByteArray());
    m_crs1 = crsOrDefault(settings.value(QStringLiteral("DatumDef1")).toString(), 4258);
    m_crs2 = crsOrDefault(settings.value(QStringLiteral("DatumDef2")).toString(), 23031);

    const Math::Point3D point1(settings.value(QStringLiteral("CRS1_X"), 52.0).toDouble(),
        settings.value(QStringLiteral("CRS1_Y"), 4.0).toDouble(),
        settings.value(QStringLiteral("CRS1_Z"), 0.0).toDouble());
    const Math::Point3D point2(settings.value(QStringLiteral("CRS2_X"), 0.0).toDouble(),
        settings.value(QStringLiteral("CRS2_Y"), 0.0).toDouble(),
        settings.value(QStringLiteral("CRS2_Z"), 0.0).toDouble());
    showPoint(m_widgetCrs1, point1,
        GDALWrapper::isGeographicProj4(GDALWrapper::crsProj4Text(m_crs1)), QString());
    showPoint(m_widgetCrs2, point2,
        GDALWrapper::isGeographicProj4(GDALWrapper::crsProj4Text(m_crs2)), QString());
}

void TvlGeo::saveSettings()
{
    QSettings settings;
    settings.setValue(QLatin1String(geometryKey), saveGeometry());
    settings.setValue(QLatin1String(layoutKey), saveState());
    settings.setValue(QStringLiteral("DatumDef1"), GDALWrapper::crsDefinitionText(m_crs1));
    settings.setValue(QStringLiteral("DatumDef2"), GDALWrapper::crsDefinitionText(m_crs2));
    const Math::Point3D point1 = m_widgetCrs1->coordinate();
    const Math::Point3D point2 = m_widgetCrs2->coordinate();
    settings.setValue(QStringLiteral("CRS1_X"), point1.x);
    settings.setValue(QStringLiteral("CRS1_Y"), point1.y);
    settings.setValue(QStringLiteral("CRS1_Z"), point1.z);
    settings.setValue(QStringLiteral("CRS2_X"), point2.x);
    settings.setValue(QStringLiteral("CRS2_Y"), point2.y);
    settings.setValue(QStringLiteral("CRS2_Z"), point2.z);
    AppUtil::saveSettingsOrTell(settings, this);
}

} // namespace Tvl::TvlGeo
