/*
 * Builds, updates, compares and stores the calculation mode and the parameter groups, which are
 * matched to the configuration's systems by group id. createDefault makes a fresh list, and
 * updateFromConfiguration takes from such a list just the groups that are missing, so values
 * already entered survive a change of the configuration. writeXml nests the groups in elements,
 * while readXml goes by element order and pays no heed to the nesting.
 */
#include "surveyconfig/settings/TpuSetup.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/settings/TpuVocabulary.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <set>
#include <utility>

namespace Tvl::SurveyConfig {

namespace {

bool hasTpuGroup(int32_t systemKind)
{
    // A system kind can be tested against group types because the two share their numbers; any
    // other kind gets no group.
    switch (systemKind) {
    case TpuGroupPositioning:
    case TpuGroupMotionSensors:
    case TpuGroupMultibeam:
    case TpuGroupSingleBeam:
    case TpuGroupUsbl:
        return true;
    default:
        return false;
    }
}

void writeGroup(QXmlStreamWriter &writer, const TpuParamGroup &group)
{
    writer.writeStartElement(QStringLiteral("ParamGroup"));
    // Has to come first: readXml opens a new group at each GroupID, and an element ahead of it
    // would be added to the group before.
    writer.writeTextElement(QStringLiteral("GroupID"), QString::number(group.groupId));
    writer.writeTextElement(QStringLiteral("GroupType"), QString::number(group.groupType));
    writer.writeTextElement(QStringLiteral("GroupDescription"), group.description);
    writer.writeTextElement(QStringLiteral("PredefinedID"), group.predefinedId);
    writer.writeTextElement(
        QStringLiteral("GroupImproveOnline"), Xml::wordText(group.improveOnline));
    writer.writeStartElement(QStringLiteral("Entries"));
    for (const auto &[id, param] : group.params) {
        writer.writeEmptyElement(QStringLiteral("Entry"));
        writer.writeAttribute(QStringLiteral("ID"), QString::number(id));
        writer.writeAttribute(QStringLiteral("Value"), Xml::fixedText(param.value, 10));
        writer.writeAttribute(QStringLiteral("Remark"), param.remark);
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace

TpuSetup::TpuSetup()
    : ConfigBase(0, QStringLiteral("TPU Calculation"))
{ }

TpuSetup TpuSetup::createDefault(const std::vector<TpuSystemInfo> &systems)
{
    TpuSetup setup;
    // Present even when there are no systems, and first in the list.
    setup.groups.push_back(TpuParamGroup::createDefault(TpuGroupOperational, false));
    for (const TpuSystemInfo &system : systems) {
        if (!hasTpuGroup(system.kind))
            continue;
        TpuParamGroup group = TpuParamGroup::createDefault(system.kind, false);
        // The system's id becomes the group's key, by which getGroup and updateFromConfiguration
        // find it again.
        group.groupId = system.id;
        group.description = system.name;
        setup.groups.push_back(group);
    }
    return setup;
}

bool TpuSetup::isEnabled() const
{
    return calcMode != CalcNotUsed;
}

void TpuSetup::reset()
{
    *this = TpuSetup();
}

QString TpuSetup::getTypeName() const
{
    return QStringLiteral("TpuSetup");
}

const TpuParamGroup *TpuSetup::getGroup(int32_t groupId) const
{
    // The first group with the id is taken. The pointer refers into the vector, so adding or
    // removing groups can invalidate it.
    const auto it = std::find_if(groups.begin(), groups.end(),
        [groupId](const TpuParamGroup &g) { return g.groupId == groupId; });
    return it == groups.end() ? nullptr : &*it;
}

TpuParamGroup *TpuSetup::getGroup(int32_t groupId)
{
    // Searches through the const overload; the cast takes away just the const that std::as_const
    // added.
    return const_cast<TpuParamGroup *>(std::as_const(*this).getGroup(groupId));
}

bool TpuSetup::removeGroup(int32_t groupId)
{
    const auto it = std::find_if(groups.begin(), groups.end(),
        [groupId](const TpuParamGroup &g) { return g.groupId == groupId; });
    if (it == groups.end())
        return false;
    groups.erase(it);
    return true;
}

void TpuSetup::setImproveOnlineAll(bool improveOnline)
{
    for (TpuParamGroup &g : groups)
        g.improveOnline = improveOnline;
}

int32_t TpuSetup::updateFromConfiguration(const std::vector<TpuSystemInfo> &systems)
{
    std::set<int32_t> systemIds;
    for (const TpuSystemInfo &system : systems)
        systemIds.insert(system.id);
    const auto before = groups.size();
    // remove_if moves the groups to keep to the front and erase cuts off the rest. Id 0 belongs to
    // no system and is kept whatever the configuration holds.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                     [&systemIds](const TpuParamGroup &g) {
                         return g.groupId != 0 && systemIds.count(g.groupId) == 0;
                     }),
        groups.end());
    // Taken before new groups are appended, as the size grows again below. With two systems gone
    // and one added the result is 2 + 1 = 3.
    int32_t changes = static_cast<int32_t>(before - groups.size());
    for (const TpuParamGroup &fresh : createDefault(systems).groups) {
        // Only the id is compared, so a known group keeps its values and description even if its
        // system was renamed. New groups go to the end of the list.
        if (getGroup(fresh.groupId) != nullptr)
            continue;
        groups.push_back(fresh);
        ++changes;
    }
    return changes;
}

bool TpuSetup::operator==(const TpuSetup &other) const
{
    // The order of the groups counts: the same groups in another order are unequal.
    return baseEquals(other) && calcMode == other.calcMode && groups == other.groups;
}

void TpuSetup::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    // Attributes must be written before the first child element, because the stream writer accepts
    // them only directly after a start tag.
    writer.writeAttribute(QStringLiteral("CalcMode"), QString::number(calcMode));
    for (const TpuParamGroup &g : groups)
        writeGroup(writer, g);
    writer.writeEndElement();
}

bool TpuSetup::readXml(QXmlStreamReader &reader)
{
    // The old content is gone even if the element turns out to be the wrong one and false is
    // returned.
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    // Fetched before the loop moves the reader on, since attributes() belongs to the current start
    // element.
    const QXmlStreamAttributes attributes = reader.attributes();
    setId(Xml::toInt(attributes.value(QLatin1String("ID")).toString()));
    m_name = attributes.value(QLatin1String("Name")).toString();
    // Without the attribute the mode stays at the default, CalcFull.
    if (attributes.hasAttribute(QLatin1String("CalcMode")))
        calcMode = Xml::toInt(attributes.value(QLatin1String("CalcMode")).toString());
    // A group starts with its id; whatever comes before the first id belongs
    // to no group.
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const auto child = reader.name();
        if (child == QLatin1String("GroupID")) {
            TpuParamGroup group;
            group.groupId = Xml::toInt(Xml::elementText(reader));
            groups.push_back(group);
            continue;
        }
        if (groups.empty())
            continue;
        // Fetched anew for each element, because the push_back above may move the groups in
        // memory.
        TpuParamGroup &group = groups.back();
        if (child == QLatin1String("GroupType"))
            group.groupType = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("GroupDescription"))
            group.description = Xml::elementText(reader);
        else if (child == QLatin1String("PredefinedID"))
            group.predefinedId = Xml::elementText(reader);
        else if (child == QLatin1String("GroupImproveOnline"))
            group.improveOnline = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("Entry")) {
            // An entry carries its data in attributes, so no element text is read here. The
            // enclosing Entries and ParamGroup elements match no branch and are passed over.
            const QXmlStreamAttributes a = reader.attributes();
            TpuParam param;
            param.id = Xml::toInt(a.value(QLatin1String("ID")).toString());
            param.value = Xml::toDouble(a.value(QLatin1String("Value")).toString());
            param.remark = a.value(QLatin1String("Remark")).toString();
            group.insertParameter(param);
        }
    }
    return true;
}

} // namespace Tvl::SurveyConfig
