#include "grid/widgets/ImageIcons.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <iterator>

// Resource bundles must be named outside any namespace.
static void initIconBundle()
{
    Q_INIT_RESOURCE(GridIcons);
}
static void cleanupIconBundle()
{
    Q_CLEANUP_RESOURCE(GridIcons);
}
static void initWidgetBundle()
{
    Q_INIT_RESOURCE(GridWidgetResources);
}
static void cleanupWidgetBundle()
{
    Q_CLEANUP_RESOURCE(GridWidgetResources);
}

namespace Tvl::Grid {

namespace {

const char *const kImageFiles[] = {
    "arrow-up-2.png",
    "arrow-up-double-mean.png",
    "arrow-down-2.png",
    "arrow-down-double-up-down.png",
    "StandardDeviation.png",
    "CorStandardDeviation.png",
    "AcceptCount.png",
    "RejectCount.png",
    "SurveyAccuracy.png",
    "arrow-up-double-Ref.png",
    "DeltaMin.png",
    "Delta.png",
    "DeltaMax.png",
    "Intensity.png",
    "vessel_front.png",
    "Time.png",
    "Svp.png",
    "NewSvp.png",
    "NewDevice.png",
    "NewSystem.png",
    "NewVessel.png",
    "geodetics.png",
    "singlebeam.png",
    "gps.png",
    "motion.png",
    "multibeam.png",
    "Vessel.png",
    "sensor.png",
    "Calculator.png",
    "device.png",
    "NewObjectDetection.png",
    "ObjectDetection.png",
    "RemoveUpcast.png",
    "Sort.png",
    "ImportRaw.png",
    "CalculatorBlue.png",
    "Unknown.png",
    "Clock.png",
    "auv.png",
    "rov.png",
    "rov_delta.png",
    "towfish.png",
    "towfish_delta.png",
    "usbl.png",
    "laser.png",
    "RedCross.png",
    "dialog-apply.png",
    "dialog-close.png",
    "Link.png",
    "LinkNew.png",
    "ToolArm.png",
    "DredgeTool.png",
    "CalculatorBrown.png",
    "CalculatorGreen.png",
    "Target.png",
    "go-next.png",
    "empty.png",
    "Sigma.png",
    "go-up.png",
    "go-down.png",
    "text-editor-3.png",
    "fill_bucket.png",
    "go-up-7.png",
    "Anchor.png",
};

QHash<QString, int> &idsByName()
{
    static QHash<QString, int> ids;
    return ids;
}

QMap<int, QIcon> &iconsById()
{
    static QMap<int, QIcon> icons;
    return icons;
}

} // namespace

void registerImageIcons()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        initIconBundle();
        qAddPostRoutine(cleanupIconBundle);
    }
    initImageIcons();
}

void registerGridWidgetResources()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        initWidgetBundle();
        qAddPostRoutine(cleanupWidgetBundle);
    }
}

void registerGridResources()
{
    registerImageIcons();
    registerGridWidgetResources();
}

void initImageIcons()
{
    if (!iconsById().isEmpty())
        return;
    for (int id = 1; id <= static_cast<int>(std::size(kImageFiles)); ++id) {
        const QString name = imageFileName(id);
        const QIcon icon(QStringLiteral(":/Images/") + name);
        if (icon.isNull() || icon.availableSizes().isEmpty())
            continue;
        idsByName().insert(name, id);
        iconsById().insert(id, icon);
    }
}

QIcon layerKindIcon(int imageId)
{
    return iconsById().value(imageId);
}

QIcon layerKindIconByName(const QString &fileName)
{
    const int id = imageIdOfFileName(fileName);
    if (id > 0)
        return layerKindIcon(id);
    return QIcon(QStringLiteral(":/Images/") + fileName);
}

QPixmap layerKindPixmapByName(const QString &fileName)
{
    const QIcon icon = layerKindIcon(imageIdOfFileName(fileName));
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return QPixmap();
    int side = 0;
    for (const QSize &s : sizes)
        side = std::max(side, s.width());
    return icon.pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
}

QPixmap layerKindPixmap(int imageId)
{
    return layerKindPixmapByName(imageFileName(imageId));
}

QString imageFileName(int imageId)
{
    if (imageId < 1 || imageId > static_cast<int>(std::size(kImageFiles)))
        return QString();
    return QLatin1String(kImageFiles[imageId - 1]);
}

int imageIdOfFileName(const QString &fileName)
{
    return idsByName().value(fileName, 0);
}

} // namespace Tvl::Grid
