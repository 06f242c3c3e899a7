/*
 * Chooses icons in two steps: a number is mapped to an image file name, then the name is looked up
 * in the shared icon registry. System kinds are translated to item types first, so they use the
 * same table as the page tree, while vehicles and the coloured clocks have their own choice.
 * configItemIcon picks among these paths by the item's type. An empty file name or a null icon
 * marks an unknown type, and the fallbacks test for it.
 */
#include "surveyconfig/widgets/PageIcons.h"

#include "grid/widgets/ImageIcons.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPainter>
#include <QPixmap>

namespace Tvl::SurveyConfigWidgets {

namespace {

QString pageIconFile(int itemType)
{
    switch (itemType) {
    case 2: return QStringLiteral("Vessel.png");
    case 3: return QStringLiteral("gps.png");
    case 4: return QStringLiteral("motion.png");
    case 5: return QStringLiteral("sensor.png");
    case 6: return QStringLiteral("multibeam.png");
    case 9: return QStringLiteral("Calculator.png");
    case 12: return QStringLiteral("CalculatorBlue.png");
    case 13: return QStringLiteral("singlebeam.png");
    case 14:
    case 25: return QStringLiteral("device.png");
    case 15: return QStringLiteral("geodetics.png");
    case 16: return QStringLiteral("ObjectDetection.png");
    case 17:
    case 23: return QStringLiteral("Svp.png");
    case 19: return QStringLiteral("Clock.png");
    case 20: return QStringLiteral("Time.png");
    case 22: return QStringLiteral("usbl.png");
    case 24: return QStringLiteral("laser.png");
    case 26: return QStringLiteral("Link.png");
    case 27: return QStringLiteral("CalculatorGreen.png");
    case 28: return QStringLiteral("Target.png");
    case 30: return QStringLiteral("Sigma.png");
    case 31: return QStringLiteral("Anchor.png");
    default: return QString();
    }
}

// Kind 5, for example, becomes item type 13 and so shows singlebeam.png. The 0 for other kinds has
// no entry in pageIconFile, which makes pageTreeIcon return a null icon.
int systemItemType(int systemKind)
{
    switch (systemKind) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 13;
    case 6: return 20;
    case 7: return 22;
    case 8: return 24;
    case 9: return 28;
    default: return 0;
    }
}

QIcon registryIcon(const QString &file)
{
    // Registering before each lookup spares the callers any set-up order.
    Grid::registerImageIcons();
    return Grid::layerKindIconByName(file);
}

} // namespace

QIcon pageTreeIcon(int itemType, bool active)
{
    const QString file = pageIconFile(itemType);
    if (file.isEmpty())
        return QIcon();
    const QIcon icon = registryIcon(file);
    if (active)
        return icon;
    QPixmap pixmap = icon.pixmap(32, 32);
    // A null pixmap cannot be painted on, so a transparent one takes its place and the cross still
    // has a surface.
    if (pixmap.isNull()) {
        pixmap = QPixmap(32, 32);
        pixmap.fill(Qt::transparent);
    }
    QPainter painter(&pixmap);
    painter.drawPixmap(pixmap.rect(), registryIcon(QStringLiteral("RedCross.png")).pixmap(32, 32));
    // The painter lets go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(pixmap);
}

QIcon vehicleTypeIcon(int vehicleType)
{
    switch (vehicleType) {
    case 2: return registryIcon(QStringLiteral("auv.png"));
    case 3: return registryIcon(QStringLiteral("rov.png"));
    case 4: return registryIcon(QStringLiteral("towfish.png"));
    case 5: return registryIcon(QStringLiteral("ToolArm.png"));
    case 6: return registryIcon(QStringLiteral("DredgeTool.png"));
    default: return registryIcon(QStringLiteral("Vessel.png"));
    }
}

QIcon systemKindIcon(int systemKind)
{
    const QIcon icon = pageTreeIcon(systemItemType(systemKind), true);
    if (icon.isNull())
        return registryIcon(QStringLiteral("Unknown.png"));
    return icon;
}

QIcon clockIcon(const SurveyConfig::SurveyConfiguration &configuration, int syncMode, int syncSystemId)
{
    if (syncMode == SurveyConfig::ClockSettings::SyncToSystem) {
        const SurveyConfig::SystemBase *system = configuration.getSystem(syncSystemId);
        // A clock may name a system id that the configuration does not resolve; it then gets the
        // plain clock icon, as an unsynchronised one does.
        if (!system)
            return pageTreeIcon(19, true);
        return QIcon(system->getKind() == 6 ? QStringLiteral(":/images/ClockGreen.png")
                                            : QStringLiteral(":/images/ClockYellow.png"));
    }
    if (syncMode == SurveyConfig::ClockSettings::SyncToNtpServer)
        return QIcon(QStringLiteral(":/images/ClockBlue.png"));
    return pageTreeIcon(19, true);
}

QIcon configItemIcon(
    const SurveyConfig::SurveyConfiguration &configuration, const SurveyConfig::ConfigBase *item)
{
    if (!item)
        return QIcon();
    // The item type decides the static_cast here and for vehicles below, so it must agree with the
    // object's real class. Both branches return before isEnabled is asked, so clocks and vehicles
    // get no red cross.
    if (item->getItemType() == SurveyConfig::ItemTypeClockSettings) {
        const auto *clock = static_cast<const SurveyConfig::ClockSettings *>(item);
        return clockIcon(configuration, clock->syncMode, clock->syncSystemId);
    }
    if (item->getItemType() == SurveyConfig::ItemTypeVehicle)
        return vehicleTypeIcon(
            static_cast<int>(static_cast<const SurveyConfig::Vehicle *>(item)->getType()));
    return pageTreeIcon(item->getItemType(), item->isEnabled());
}

} // namespace Tvl::SurveyConfigWidgets
