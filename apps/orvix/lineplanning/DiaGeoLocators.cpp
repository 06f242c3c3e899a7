/*
 * Shows the geo-locator list in a window of its own and feeds the adapter behind it. The
 * constructor gives the adapter its CRS and folders and then builds the list on it. Later changes
 * arrive through receiveMessage, which passes them to the adapter and does not touch the list
 * itself.
 */
#include "lineplanning/DiaGeoLocators.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "lineplanning/GeoLocAdapter.h"
#include "planning/widgets/DialogGeometry.h"
#include "planning/widgets/WidgetGeoLoc.h"
#include "shared/SurveyConfigFromMessage.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>

namespace {

const QString settingsGroup = QStringLiteral("DiaGeoLocators");

} // namespace

DiaGeoLocators::DiaGeoLocators(const QString &folder, const Tvl::Math::CRSDef &crs,
    QWidget *parent, GeoLocatorHandling *geoLocators, LinePlanningHandling *planning)
    : QDialog(parent)
    , m_adapter(std::make_unique<GeoLocAdapter>(geoLocators, planning))
{
    setObjectName(settingsGroup);
    resize(532, 541);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Geo Locators"));
    setAccessibleDescription(QStringLiteral("Geo Locators"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/GeoMarker.png")));
    // Set before the list is built on the adapter, so the list starts out with the right CRS and
    // folders.
    m_adapter->setCrs(crs);
    m_adapter->setFolders(folder, folder);
    auto *layout = new QGridLayout(this);
    m_list = new Tvl::AppWidgets::WidgetGeoLoc(m_adapter.get(), this);
    layout->addWidget(m_list, 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaGeoLocators::reject);
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

// Members are destroyed before the base class deletes its child widgets. Left to Qt, the list
// would therefore outlive m_adapter, so it has to be deleted by hand while the adapter still
// exists.
DiaGeoLocators::~DiaGeoLocators()
{
    // The list reaches the adapter until it is gone.
    delete m_list;
}

// A message whose payload is not of the expected type is dropped, as are other kinds, and the
// adapter keeps its last values.
void DiaGeoLocators::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    switch (message.dataKind()) {
    case 104:
        if (const auto *result = message.dataAs<Tvl::Data::LineOffsetResult>()) {
            // The suffix marks the position's origin: an offset named "Bow" is passed on as "Bow
            // (steered)".
            m_adapter->setCurrentPosition(
                Tvl::Math::Point3D(result->offsetEasting, result->offsetNorthing, result->offsetHeight),
                result->offsetName + QStringLiteral(" (steered)"));
        }
        break;
    case 500:
        if (const auto *settings = message.dataAs<Tvl::OrvixShared::GlobalSettings>())
            m_adapter->setFolders(settings->ProjectFolder, settings->ProjectFolder);
        break;
    case 200:
        if (const auto *item = message.dataAs<Tvl::OrvixShared::Message_SurveyConfig>()) {
            // A configuration that cannot be read from the message leaves the present CRS in
            // place.
            if (const auto configuration = surveyConfigFromMessage(*item))
                m_adapter->setCrs(configuration->geodeticSettings.getCRSDef());
        }
        break;
    default:
        break;
    }
}

void DiaGeoLocators::closeEvent(QCloseEvent *event)
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::closeEvent(event);
}
