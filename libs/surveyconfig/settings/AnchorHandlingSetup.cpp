/*
 * Stores the anchors and tugs of an anchor-handling set-up, looks entries up and carries them to
 * and from XML. The tug lookups share one linear search, and the versions that allow changing a
 * tug rest on the const ones. Writing groups the entries under General, Anchors and Tugs, while
 * reading resets the object first and then appends entries in the order it meets them, so a
 * written list comes back in the same order.
 */
#include "surveyconfig/settings/AnchorHandlingSetup.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <set>
#include <utility>

namespace Tvl::SurveyConfig {

namespace {

// Reads from the element the reader stands on, so it must be called before the reader moves on.
int32_t intAttribute(const QXmlStreamReader &reader, const char *name)
{
    return Xml::toInt(reader.attributes().value(QLatin1String(name)).toString());
}

// Gives the first match in list order, or null when there is none. The pointer aims into the
// vector, so adding or removing tugs can leave it dangling.
template <typename Predicate>
const AnchorTugEntry *findTug(const std::vector<AnchorTugEntry> &tugs, Predicate predicate)
{
    const auto it = std::find_if(tugs.begin(), tugs.end(), predicate);
    return it == tugs.end() ? nullptr : &*it;
}

} // namespace

AnchorHandlingSetup::AnchorHandlingSetup()
    : ConfigBase(0, QStringLiteral("Anchor Handling"))
{
    // Set here so that reset, which assigns a newly built object, also switches anchor handling
    // off.
    m_state = 0;
}

void AnchorHandlingSetup::reset()
{
    *this = AnchorHandlingSetup();
}

QString AnchorHandlingSetup::getTypeName() const
{
    return QStringLiteral("AnchorHandlingSetup");
}

const AnchorTugEntry *AnchorHandlingSetup::findTugByRollerLocation(int32_t locationId) const
{
    return findTug(
        tugs, [locationId](const AnchorTugEntry &t) { return t.rollerLocationId == locationId; });
}

AnchorTugEntry *AnchorHandlingSetup::findTugByRollerLocation(int32_t locationId)
{
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting const away is allowed because this overload runs only on an object that may be
    // changed.
    return const_cast<AnchorTugEntry *>(std::as_const(*this).findTugByRollerLocation(locationId));
}

const AnchorTugEntry *AnchorHandlingSetup::findTugByIndex(int32_t index) const
{
    return findTug(tugs, [index](const AnchorTugEntry &t) { return t.index == index; });
}

AnchorTugEntry *AnchorHandlingSetup::findTugByIndex(int32_t index)
{
    return const_cast<AnchorTugEntry *>(std::as_const(*this).findTugByIndex(index));
}

std::vector<int32_t> AnchorHandlingSetup::getBargeIds() const
{
    // The set both drops duplicates and sorts: barges 5, 2, 5 give 2, 5.
    std::set<int32_t> ids;
    for (const AnchorEntry &a : anchors)
        ids.insert(a.bargeId);
    return std::vector<int32_t>(ids.begin(), ids.end());
}

bool AnchorHandlingSetup::operator==(const AnchorHandlingSetup &other) const
{
    return baseEquals(other) && anchors == other.anchors && tugs == other.tugs
        && saveInterval == other.saveInterval;
}

void AnchorHandlingSetup::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    // Must come before the first child element, since attributes can only be added while the start
    // tag is open.
    writer.writeAttribute(QStringLiteral("State"), Xml::digitText(isEnabled()));
    writer.writeStartElement(QStringLiteral("General"));
    writer.writeTextElement(QStringLiteral("SaveInterval"), QString::number(saveInterval));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Anchors"));
    for (const AnchorEntry &a : anchors) {
        // The attributes written next belong to this empty element, which needs no end call of its
        // own.
        writer.writeEmptyElement(QStringLiteral("Anchor"));
        writer.writeAttribute(QStringLiteral("ID"), QString::number(a.id));
        writer.writeAttribute(QStringLiteral("Name"), a.name);
        writer.writeAttribute(QStringLiteral("BargeID"), QString::number(a.bargeId));
        writer.writeAttribute(QStringLiteral("FairLeadLocID"), QString::number(a.fairLeadLocId));
        writer.writeAttribute(QStringLiteral("StateObsID"), QString::number(a.stateObsId));
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Tugs"));
    for (const AnchorTugEntry &t : tugs) {
        writer.writeEmptyElement(QStringLiteral("Tug"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(t.index));
        writer.writeAttribute(QStringLiteral("VehicleID"), QString::number(t.vehicleId));
        writer.writeAttribute(
            QStringLiteral("RollerLocationID"), QString::number(t.rollerLocationId));
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

bool AnchorHandlingSetup::readXml(QXmlStreamReader &reader)
{
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    setId(intAttribute(reader, "ID"));
    m_name = reader.attributes().value(QLatin1String("Name")).toString();
    // Only exactly 1 enables; any other number leaves the set-up disabled.
    setEnabled(intAttribute(reader, "State") == 1);
    // The grouping elements carry nothing; entries count wherever they stand.
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const auto child = reader.name();
        if (child == QLatin1String("Anchor")) {
            AnchorEntry a;
            a.id = intAttribute(reader, "ID");
            a.name = reader.attributes().value(QLatin1String("Name")).toString();
            a.bargeId = intAttribute(reader, "BargeID");
            a.fairLeadLocId = intAttribute(reader, "FairLeadLocID");
            a.stateObsId = intAttribute(reader, "StateObsID");
            anchors.push_back(a);
        } else if (child == QLatin1String("Tug")) {
            AnchorTugEntry t;
            t.index = intAttribute(reader, "Index");
            t.vehicleId = intAttribute(reader, "VehicleID");
            t.rollerLocationId = intAttribute(reader, "RollerLocationID");
            tugs.push_back(t);
        } else if (child == QLatin1String("SaveInterval")) {
            // Without this element the interval keeps the default of 30 that reset gave it.
            saveInterval = Xml::toInt(Xml::elementText(reader));
        }
    }
    return !reader.hasError();
}

} // namespace Tvl::SurveyConfig
