#include "tvlgeo/app/GeoSetup.h"

#include "geodesy/CrsCollection.h"
#include "geodesy/widgets/CRSWidget.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tvl::TvlGeo {

namespace {

const char *const geometryKey = "GeoSetup/geometry";
// ETRS-89 and WGS-84 offered, details hidden; never "Not Used".
constexpr int ChooserOptions
    = GeoWidgets::CRSWidget::OptionOfferEtrsWgs | GeoWidgets::CRSWidget::OptionHideDetails;

GeoWidgets::CRSWidget *chooser(QWidget *parent, QGridLayout *grid, int row, const QString &title,
    const char *name, GDALWrapper::CrsCollection &collection, const Math::CRSDef &crs)
{
    auto *group = new QGroupBox(title, parent);
    auto *widget = new GeoWidgets::CRSWidget(group);
    widget->setObjectName(QLatin1String(name));
    widget->loadCrsList(collection);
    widget->setCRS(crs, ChooserOptions);
    (new QVBoxLayout(group))->addWidget(widget);
    grid->addWidget(group, row, 0, 1, 3);
    return widget;
}

} // namespace

GeoSetup::GeoSetup(const Math::CRSDef &crs1, const Math::CRSDef &crs2,
    GDALWrapper::CrsCollection &collection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GeoSetup"));
    setWindowTitle(QStringLiteral("Coordinate Reference Systems Setup"));
    resize(671, 261);
    auto *grid = new QGridLayout(this);
    m_widgetCrs1 = chooser(this, grid, 0, QStringLiteral(" CRS 1:"), "widgetCRS1", collection, crs1);
    m_widgetCrs2 = chooser(this, grid, 1, QStringLiteral("CRS 2:"), "widgetCRS2", collection, crs2);
    grid->addItem(new QSpacerItem(20, 58, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(m_buttonBox, 3, 1);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &GeoSetup::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &GeoSetup::reject);
    const QByteArray geometry = QSettings().value(QLatin1String(geometryKey)).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

GeoSetup::~GeoSetup() = default;

Math::CRSDef GeoSetup::crs1() const
{
    return m_widgetCrs1->getCRS();
}

Math::CRSDef GeoSetup::crs2() const
{
    return m_widgetCrs2->getCRS();
}

void GeoSetup::saveGeometry() const
{
    QSettings().setValue(QLatin1String(geometryKey), QDialog::saveGeometry());
}

void GeoSetup::accept()
{
    saveGeometry();
    QDialog::accept();
}

void GeoSetup::reject()
{
    saveGeometry();
    QDialog::reject();
}

} // namespace Tvl::TvlGeo
