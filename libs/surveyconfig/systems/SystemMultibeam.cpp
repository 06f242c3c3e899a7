/*
 * Describes a multibeam echo sounder through its list of transducer heads, which hold the slots
 * and locations. In setManufacturerModel the model decides how many heads there are and their
 * configuration, and both values feed the geometry. The observation list is derived:
 * renumberObservations discards it and builds it anew, so after a change to heads, slots,
 * locations or backscatter type it is out of date until that is called. Reading ends with
 * applyGeometry and then renumberObservations.
 */
#include "surveyconfig/systems/SystemMultibeam.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

// Wraps instead of overflowing for huge system ids.
int32_t composedId(int32_t systemId, uint32_t factor, int position)
{
    // System 3 with factor 1000 gives 3001 for position 0 and 3002 for position 1. Unsigned
    // arithmetic is defined to wrap, where signed overflow would be undefined behaviour. From
    // position 1000 on, the ids would run into those of the next system.
    return static_cast<int32_t>(uint32_t(systemId) * factor + uint32_t(position) + 1u);
}

// One template serves const and non-const lists, the returned pointer following the list's
// constness. The first match wins, so of two heads sharing a slot only the earlier is found. The
// pointer is valid only until the list changes.
template <typename List>
auto findHead(List &heads, int32_t value, int32_t (TransducerSetup::*get)() const)
    -> decltype(&heads.first())
{
    for (auto &head : heads) {
        if ((head.*get)() == value)
            return &head;
    }
    return nullptr;
}

} // namespace

SystemMultibeam::SystemMultibeam()
    : SystemMultibeam(MbeManufacturerGeneric, MbeModelGenericCombined)
{ }

SystemMultibeam::SystemMultibeam(int32_t manufacturer, int32_t model)
{
    setManufacturerModel(manufacturer, model);
}

SystemMultibeam::~SystemMultibeam() = default;

void SystemMultibeam::reset()
{
    *this = SystemMultibeam();
}

int32_t SystemMultibeam::getItemType() const
{
    return ItemTypeSystemMultibeam;
}

QString SystemMultibeam::getTypeName() const
{
    return QStringLiteral("SystemMultibeam");
}

int32_t SystemMultibeam::getKind() const
{
    return SystemKindMultibeam;
}

std::unique_ptr<SystemBase> SystemMultibeam::clone() const
{
    return std::make_unique<SystemMultibeam>(*this);
}

bool SystemMultibeam::equals(const SystemBase &other) const
{
    // The observation list is left out, as it follows from the heads and the backscatter type
    // compared here.
    const auto *that = dynamic_cast<const SystemMultibeam *>(&other);
    return that && other.getKind() == getKind() && baseFieldsEqual(*that)
        && m_manufacturer == that->m_manufacturer && m_model == that->m_model
        && m_backscatter == that->m_backscatter && m_heads == that->m_heads;
}

bool SystemMultibeam::producesSoundings() const
{
    return true;
}

int32_t SystemMultibeam::getSlotId() const
{
    return m_heads.isEmpty() ? 0 : m_heads.first().getSlotId();
}

void SystemMultibeam::setSlotId(int32_t slotId)
{
    // The base value is kept in step with the first head, since baseFieldsEqual compares m_slotId
    // and writeXml stores it. Heads after the first keep their own slots.
    SystemObservations::setSlotId(slotId);
    if (!m_heads.isEmpty())
        m_heads.first().setSlotId(slotId);
}

QList<int32_t> SystemMultibeam::getObservationOffsetIds() const
{
    QList<int32_t> ids;
    const auto add = [&ids](int32_t id) {
        if (!ids.contains(id))
            ids.append(id);
    };
    for (const TransducerSetup &head : m_heads) {
        add(head.getTxOffsetId());
        // A combined head counts with its transmitter location alone. Two heads with separate
        // parts at 1 and 2, and at 1 and 3, give 1, 2, 3.
        if (head.getConfiguration() != CombinedTxRx)
            add(head.getRxOffsetId());
    }
    return ids;
}

// Only the heads are changed; the observations get the new ids at the next renumberObservations.
void SystemMultibeam::remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew)
{
    for (TransducerSetup &head : m_heads) {
        if (oldToNew.contains(head.getTxOffsetId()))
            head.setTxOffsetId(oldToNew.value(head.getTxOffsetId()));
        if (oldToNew.contains(head.getRxOffsetId()))
            head.setRxOffsetId(oldToNew.value(head.getRxOffsetId()));
    }
}

void SystemMultibeam::renumberObservations()
{
    m_observations.clear();
    // Types 0 and 1 add no backscatter observation. The cast turns negative types into large
    // values, so -1 counts as above 1.
    const bool withBackscatter = uint32_t(m_backscatter.type) > 1u;
    // Bathymetry is added before backscatter with the same slot, so two heads with backscatter
    // make four observations, and a search by slot over this order meets the bathymetry first.
    for (const TransducerSetup &head : m_heads) {
        ObservationDef bathymetry(
            true, ObsMbeBathymetry, QStringLiteral("Bathymetry"), 0, head.getTxOffsetId());
        bathymetry.setSlotId(head.getSlotId());
        m_observations.append(bathymetry);
        if (withBackscatter) {
            ObservationDef backscatter(
                true, ObsMbeBackscatter, QStringLiteral("Backscatter"), 0, head.getTxOffsetId());
            backscatter.setSlotId(head.getSlotId());
            m_observations.append(backscatter);
        }
    }
    SystemObservations::renumberObservations();
    for (int i = 0; i < m_heads.size(); ++i)
        m_heads[i].setId(composedId(m_id, 1000u, i));
}

void SystemMultibeam::writeKindXml(QXmlStreamWriter &writer) const
{
    writer.writeTextElement(
        QStringLiteral("Manufacturer"), multibeamManufacturerToString(m_manufacturer));
    writer.writeTextElement(QStringLiteral("Model"), multibeamModelToString(m_model));
    writer.writeStartElement(QStringLiteral("BackscatterSource"));
    writer.writeAttribute(QStringLiteral("Type"), QString::number(m_backscatter.type));
    writer.writeAttribute(QStringLiteral("Description"), m_backscatter.description);
    writer.writeAttribute(
        QStringLiteral("RecordCount"), QString::number(m_backscatter.recordIds.size()));
    for (int32_t id : m_backscatter.recordIds)
        writer.writeTextElement(QStringLiteral("BackscatterRecordID"), QString::number(id));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("TransducerPairs"));
    for (const TransducerSetup &head : m_heads)
        head.writeXml(writer);
    writer.writeEndElement();
}

bool SystemMultibeam::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    m_heads.clear();
    // The loop also visits the children of BackscatterSource and TransducerPairs, so records and
    // heads need no nested loops.
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("Manufacturer")) {
            m_manufacturer = multibeamManufacturerFromString(Xml::elementText(reader));
        } else if (name == QLatin1String("Model")) {
            m_model = multibeamModelFromString(Xml::elementText(reader));
        } else if (name == QLatin1String("BackscatterSource")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            m_backscatter.type = Xml::toInt(attributes.value(QStringLiteral("Type")).toString());
            m_backscatter.description = attributes.value(QStringLiteral("Description")).toString();
        } else if (name == QLatin1String("BackscatterRecordID")) {
            m_backscatter.recordIds.insert(Xml::toInt(Xml::elementText(reader)));
        } else if (name == QLatin1String("TransducerSetup")) {
            TransducerSetup head;
            if (head.readXml(reader))
                m_heads.append(head);
        }
    }
    // Done after the loop, because the geometry depends on manufacturer and model, and the heads
    // may have been read before either.
    applyGeometry();
    renumberObservations();
    return !m_heads.isEmpty();
}

void SystemMultibeam::keepOnlyTransducer(int index)
{
    if (index < 0 || index >= m_heads.size())
        return;
    // A copy, since the assignment below discards the list it came from.
    const TransducerSetup kept = m_heads.at(index);
    m_heads = { kept };
}

void SystemMultibeam::setManufacturerModel(int32_t manufacturer, int32_t model)
{
    m_manufacturer = manufacturer;
    const sMultibeamLayout layout = multibeamModelLayout(model);
    // Trimming and growing at the end keeps the leading heads as objects: going from two heads to
    // one, the first survives.
    while (m_heads.size() > layout.headCount)
        m_heads.removeLast();
    while (m_heads.size() < layout.headCount)
        m_heads.append(TransducerSetup());
    for (TransducerSetup &head : m_heads)
        head.setConfiguration(layout.configuration);
    // Has to be set before applyGeometry, which reads m_model.
    m_model = model;
    applyGeometry();
}

bool SystemMultibeam::changeManufacturerModel(int32_t manufacturer, int32_t model)
{
    if (manufacturer == m_manufacturer && model == m_model)
        return false;
    // Built aside so that a refusal leaves this system as it was. Two heads cannot become one
    // here, unlike in setManufacturerModel; a system without heads accepts a model with any head
    // count and takes over its default heads.
    SystemMultibeam changed(manufacturer, model);
    if (!m_heads.isEmpty() && m_heads.size() != changed.m_heads.size())
        return false;
    for (int i = 0; i < m_heads.size(); ++i)
        m_heads.at(i).copySettingsTo(changed.m_heads[i]);
    m_heads = changed.m_heads;
    m_manufacturer = manufacturer;
    m_model = model;
    return true;
}

int32_t SystemMultibeam::getConfiguration() const
{
    return m_heads.isEmpty() ? 0 : m_heads.first().getConfiguration();
}

TransducerSetup *SystemMultibeam::findTransducerBySlot(int32_t slotId)
{
    return findHead(m_heads, slotId, &TransducerSetup::getSlotId);
}

const TransducerSetup *SystemMultibeam::findTransducerBySlot(int32_t slotId) const
{
    return findHead(m_heads, slotId, &TransducerSetup::getSlotId);
}

TransducerSetup *SystemMultibeam::findTransducerById(int32_t id)
{
    return findHead(m_heads, id, &TransducerSetup::getId);
}

const TransducerSetup *SystemMultibeam::findTransducerById(int32_t id) const
{
    return findHead(m_heads, id, &TransducerSetup::getId);
}

const ObservationDef *SystemMultibeam::findObservationBySlot(int32_t slotId) const
{
    for (const ObservationDef &observation : m_observations) {
        if (observation.getSlotId() == slotId)
            return &observation;
    }
    return nullptr;
}

void SystemMultibeam::applyGeometry()
{
    for (TransducerSetup &head : m_heads)
        applyMultibeamHeadGeometry(head, m_manufacturer, m_model);
}

} // namespace Tvl::SurveyConfig
