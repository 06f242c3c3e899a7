#include "data/results/AnchorStatusContainer.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"
#include "math/Bearings.h"
#include "math/Point3D.h"
#include "util/IniSettings.h"

#include <QDataStream>
#include <QSettings>

#include <algorithm>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 1;
constexpr qint32 kindAnchorStatus = 109;
constexpr qint32 firstItemType = 1600;
constexpr qint32 lastItemType = 1606;
// Two empty texts, five integers and eleven values of at least 4 bytes each.
constexpr qint64 minAnchorBytes = 2 * 4 + 5 * 4 + 12 * 4;

QString anchorGroup(std::size_t number)
{
    return QStringLiteral("Anchor") + QString::number(number);
}

QString stateLabel(const AnchorStatus &anchor)
{
    if (anchor.state == AnchorStatus::StateRacked)
        return QStringLiteral("Racked");
    if (anchor.state == AnchorStatus::StateDropped)
        return QStringLiteral("Dropped");
    return QStringLiteral("Picked By ") + anchor.pickerName;
}

} // namespace

qint32 AnchorStatusContainer::getKind() const
{
    return kindAnchorStatus;
}

double AnchorStatusContainer::getTime() const
{
    return latestChangeTime;
}

double AnchorStatusContainer::getTimeTag() const
{
    return time;
}

double AnchorStatusContainer::getDecodedTime() const
{
    return latestChangeTime;
}

bool AnchorStatusContainer::isValid() const
{
    return true;
}

void AnchorStatusContainer::clear()
{
    anchors.clear();
    time = 0.0;
    latestChangeTime = 0.0;
}

bool AnchorStatusContainer::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << latestChangeTime << time << qint32(anchors.size());
    for (const AnchorStatus &a : anchors) {
        stream << a.name << a.anchorId << a.valueA << a.valueB << a.valueC << a.pickerName
               << a.stateChangeTime << a.state << a.fairleadPosChangeTime << a.fairleadX
               << a.fairleadY << a.fairleadZ << a.anchorPosChangeTime << a.anchorX << a.anchorY
               << a.anchorZ;
        for (double value : a.values)
            stream << value;
    }
    return stream.status() == QDataStream::Ok;
}

bool AnchorStatusContainer::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    qint32 count = 0;
    stream >> latestChangeTime >> time >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!countFitsInStream(stream, count, minAnchorBytes)) {
        markCorrupt(stream);
        return false;
    }
    anchors.resize(std::size_t(count));
    for (AnchorStatus &a : anchors) {
        stream >> a.name >> a.anchorId >> a.valueA >> a.valueB >> a.valueC >> a.pickerName
            >> a.stateChangeTime >> a.state >> a.fairleadPosChangeTime >> a.fairleadX >> a.fairleadY
            >> a.fairleadZ >> a.anchorPosChangeTime >> a.anchorX >> a.anchorY >> a.anchorZ;
        for (double &value : a.values)
            stream >> value;
    }
    return stream.status() == QDataStream::Ok;
}

bool AnchorStatusContainer::getItemIds(std::vector<ItemId> &ids) const
{
    for (const AnchorStatus &anchor : anchors) {
        for (qint32 itemType = firstItemType; itemType <= lastItemType; ++itemType)
            ids.push_back(makeResultItemId(kindAnchorStatus, itemType, anchor.anchorId));
    }
    return true;
}

bool AnchorStatusContainer::getItemValue(const ItemId &id, ItemValue &value) const
{
    const AnchorStatus *anchor = findAnchor(id.firstId);
    if (!anchor)
        return false;
    const Math::Point3D fairlead(anchor->fairleadX, anchor->fairleadY, anchor->fairleadZ);
    const Math::Point3D position(anchor->anchorX, anchor->anchorY, anchor->anchorZ);
    QVariant result;
    qint32 unit = UnitLength;
    switch (id.itemType) {
    case 1600:
        result = int(anchor->state);
        unit = UnitNone;
        break;
    case 1601:
        result = stateLabel(*anchor);
        unit = UnitNone;
        break;
    case 1602:
        result = Math::arcDistance2D(fairlead.x, fairlead.y, position.x, position.y, 0.0);
        break;
    case 1603:
        result = fairlead.bearingTo(position);
        unit = UnitAngle;
        break;
    case 1604:
        result = anchor->anchorX;
        break;
    case 1605:
        result = anchor->anchorY;
        break;
    case 1606:
        result = anchor->anchorZ;
        break;
    default:
        value.reset();
        return true;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

AnchorStatus *AnchorStatusContainer::findAnchor(int anchorId)
{
    const auto it = std::find_if(anchors.begin(), anchors.end(),
        [anchorId](const AnchorStatus &anchor) { return anchor.anchorId == anchorId; });
    return it == anchors.end() ? nullptr : &*it;
}

const AnchorStatus *AnchorStatusContainer::findAnchor(int anchorId) const
{
    const auto it = std::find_if(anchors.begin(), anchors.end(),
        [anchorId](const AnchorStatus &anchor) { return anchor.anchorId == anchorId; });
    return it == anchors.end() ? nullptr : &*it;
}

void AnchorStatusContainer::updateLatestChangeTime()
{
    double latest = 0.0;
    bool first = true;
    for (const AnchorStatus &a : anchors) {
        const double newest
            = std::max({ a.stateChangeTime, a.fairleadPosChangeTime, a.anchorPosChangeTime });
        latest = first ? newest : std::max(latest, newest);
        first = false;
    }
    latestChangeTime = latest;
}

bool AnchorStatusContainer::loadAnchorStatus(const QString &path, std::size_t positions)
{
    anchors.clear();
    QSettings settings(path, Tvl::Util::iniSettingsFormat());
    settings.beginGroup(QStringLiteral("Overall"));
    const int stored = settings.value(QStringLiteral("AnchorCount"), 0).toInt();
    settings.endGroup();
    // Only the anchor groups the file holds are walked, each by its own number.
    const std::vector<int> held
        = Tvl::Util::countedNumbers(stored, settings.childGroups(), QStringLiteral("Anchor"));
    const std::size_t places = positions > 0 ? positions : held.size();
    for (const int number : held) {
        if (std::size_t(number) > places)
            break;
        settings.beginGroup(anchorGroup(std::size_t(number)));
        AnchorStatus a;
        a.name = settings.value(QStringLiteral("Name")).toString();
        a.stateChangeTime = settings.value(QStringLiteral("StateChangeTime")).toDouble();
        a.state = settings.value(QStringLiteral("State")).toInt();
        a.pickerName = settings.value(QStringLiteral("Pickername")).toString();
        a.fairleadPosChangeTime
            = settings.value(QStringLiteral("FairLeadPosChangeTime")).toDouble();
        a.fairleadX = settings.value(QStringLiteral("FairleadPositionX")).toDouble();
        a.fairleadY = settings.value(QStringLiteral("FairleadPositionY")).toDouble();
        a.fairleadZ = settings.value(QStringLiteral("FairleadPositionZ")).toDouble();
        a.anchorPosChangeTime = settings.value(QStringLiteral("AnchorPosChangeTime")).toDouble();
        a.anchorX = settings.value(QStringLiteral("AnchorPositionX")).toDouble();
        a.anchorY = settings.value(QStringLiteral("AnchorPositionY")).toDouble();
        a.anchorZ = settings.value(QStringLiteral("AnchorPositionZ")).toDouble();
        settings.endGroup();
        anchors.resize(std::size_t(number) - 1);
        anchors.push_back(a);
    }
    return !anchors.empty();
}

bool AnchorStatusContainer::saveAnchorStatus(const QString &path, QString *error) const
{
    QSettings settings(path, Tvl::Util::iniSettingsFormat());
    settings.beginGroup(QStringLiteral("Overall"));
    settings.setValue(QStringLiteral("AnchorCount"), int(anchors.size()));
    settings.endGroup();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const AnchorStatus &a = anchors[i];
        settings.beginGroup(anchorGroup(i + 1));
        settings.setValue(QStringLiteral("Name"), a.name);
        settings.setValue(QStringLiteral("StateChangeTime"), a.stateChangeTime);
        settings.setValue(QStringLiteral("State"), int(a.state));
        settings.setValue(QStringLiteral("Pickername"), a.pickerName);
        settings.setValue(QStringLiteral("FairLeadPosChangeTime"), a.fairleadPosChangeTime);
        settings.setValue(QStringLiteral("FairleadPositionX"), a.fairleadX);
        settings.setValue(QStringLiteral("FairleadPositionY"), a.fairleadY);
        settings.setValue(QStringLiteral("FairleadPositionZ"), a.fairleadZ);
        settings.setValue(QStringLiteral("AnchorPosChangeTime"), a.anchorPosChangeTime);
        settings.setValue(QStringLiteral("AnchorPositionX"), a.anchorX);
        settings.setValue(QStringLiteral("AnchorPositionY"), a.anchorY);
        settings.setValue(QStringLiteral("AnchorPositionZ"), a.anchorZ);
        settings.endGroup();
    }
    return Tvl::Util::syncSettings(settings, error);
}

} // namespace Tvl::Data
