/*
 * Holds the processing choices of a sounding system: sound velocity source, blocking gates,
 * excluded beams and classes, and ping reduction. Small converters turn numeric choices into XML
 * words, and one nested field list uses them for writing, reading and comparing. The excluded sets
 * pass through their setters, both from callers and from XML, so the same rules hold on either
 * path. Gate limits can also be changed across a vector of records, which are picked out by id.
 */
#include "surveyconfig/settings/EsProcessingSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"
#include "util/ListText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t laserSystemKind = 8;
// Lies outside the 0 to 2 that beamAngleCorrectionFromXml() returns, so readXml() can tell a
// missing element from one that was read.
constexpr int32_t beamAngleCorrectionUnread = -1;

QString svpUsageXml(int32_t value)
{
    switch (value) {
    case 1:
        return QStringLiteral("UseProfile");
    case 2:
        return QStringLiteral("SVFromObservation");
    // Any value other than 1 and 2 is written as the echo sounder choice and reads back as 0.
    default:
        return QStringLiteral("SVFromEchoSounder");
    }
}

int32_t svpUsageFromXml(const QString &text)
{
    if (text == QLatin1String("SVFromEchoSounder"))
        return 0;
    if (text == QLatin1String("SVFromObservation"))
        return 2;
    // Unknown or empty text falls back to the profile, which is also the member's initial value.
    return 1;
}

QString beamAngleCorrectionXml(int32_t value)
{
    switch (value) {
    case 1:
        return QStringLiteral("ByProfile");
    case 2:
        return QStringLiteral("ByObservation");
    default:
        return QStringLiteral("NotUsed");
    }
}

int32_t beamAngleCorrectionFromXml(const QString &text)
{
    if (text == QLatin1String("ByProfile"))
        return 1;
    if (text == QLatin1String("ByObservation"))
        return 2;
    // Unknown text counts as not used, and so still counts as an element that was read.
    return 0;
}

void writeGate(QXmlStreamWriter &writer, const QString &name, const BlockingGate &gate)
{
    writer.writeEmptyElement(name);
    writer.writeAttribute(QStringLiteral("Enabled"), Xml::wordText(gate.enabled));
    writer.writeAttribute(QStringLiteral("Min"), Xml::fixedText(gate.min, 3));
    writer.writeAttribute(QStringLiteral("Max"), Xml::fixedText(gate.max, 3));
}

BlockingGate readGate(const QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    BlockingGate gate;
    gate.enabled = Xml::wordToBool(attributes.value(QLatin1String("Enabled")).toString());
    gate.min = Xml::toDouble(attributes.value(QLatin1String("Min")).toString());
    gate.max = Xml::toDouble(attributes.value(QLatin1String("Max")).toString());
    return gate;
}

using E = EsProcessingSettings;

// Adds one gate to the list. The lambdas capture the name and member pointer by value, because the
// finished list outlives this call.
XmlFieldList<E> &gateField(XmlFieldList<E> &list, const QString &name, BlockingGate E::*gate)
{
    return list.element(
        name,
        [name, gate](QXmlStreamWriter &writer, const E &r) { writeGate(writer, name, r.*gate); },
        [gate](QXmlStreamReader &reader, E &r) {
            // The attributes belong to the start element, so the gate is read before the rest of
            // the element is skipped.
            r.*gate = readGate(reader);
            reader.skipCurrentElement();
        },
        [gate](const E &a, const E &b) { return a.*gate == b.*gate; });
}

// Each use flag is listed ahead of its set because the set's reader passes the current flag to the
// setter. A flag read as true is thus cleared again when its set turns out empty.
XmlFieldList<E> blockingFields()
{
    XmlFieldList<E> list;
    gateField(list, QStringLiteral("Depth"), &E::depthGate);
    gateField(list, QStringLiteral("AbsHeight"), &E::absHeightGate);
    gateField(list, QStringLiteral("Range"), &E::rangeGate);
    gateField(list, QStringLiteral("HorRange"), &E::horRangeGate);
    gateField(list, QStringLiteral("Sector"), &E::sectorGate);
    gateField(list, QStringLiteral("Intensity"), &E::intensityGate);
    gateField(list, QStringLiteral("Quality"), &E::qualityGate);
    gateField(list, QStringLiteral("TxFrequency"), &E::txFrequencyGate);
    // The sets are read through their setters, which clear a use flag without a set.
    return list.wordFlag(QStringLiteral("UseExcludedBeams"), &E::UseExcludedBeams)
        .field(
            QStringLiteral("ExcludedBeams"), [](const E &r) { return r.excludedBeamsText(); },
            [](E &r, const QString &text) { r.setExcludedBeams(r.UseExcludedBeams, text); },
            [](const E &a, const E &b) { return a.ExcludedBeams == b.ExcludedBeams; })
        .wordFlag(QStringLiteral("UseExcludedClasses"), &E::UseExcludedClasses)
        .field(
            QStringLiteral("ExcludedClasses"), [](const E &r) { return r.excludedClassesText(); },
            [](E &r, const QString &text) { r.setExcludedClasses(r.UseExcludedClasses, text); },
            [](const E &a, const E &b) { return a.ExcludedClasses == b.ExcludedClasses; })
        .wordFlag(QStringLiteral("BlockPosInvalid"), &E::BlockPosInvalid)
        .wordFlag(QStringLiteral("BlockRawInvalid"), &E::BlockRawInvalid);
}

const XmlFieldList<E> &fields()
{
    static const auto list
        = XmlFieldList<E>()
              .member(QStringLiteral("SvpUsage"), &E::SvpUsage, &svpUsageXml, &svpUsageFromXml)
              .member(QStringLiteral("BeamAngleCorrection"), &E::BeamAngleCorrection,
                  &beamAngleCorrectionXml, &beamAngleCorrectionFromXml)
              .integer(QStringLiteral("LaunchAngleCalculator"), &E::LaunchAngleCalculator)
              .group(QStringLiteral("PingReduction"),
                  XmlFieldList<E>().integer(
                      QStringLiteral("PingSkipPercentage"), &E::PingSkipPercentage))
              .group(QStringLiteral("Blocking"), blockingFields());
    return list;
}

} // namespace

EsProcessingSettings::EsProcessingSettings()
{
    // Gives the gates their working limits; the member initialisers alone would leave them at 0 to
    // 0. Kind 0 is not a laser, so SvpUsage becomes 1.
    resetToDefaults(0);
}

// Replaces the whole record, base data included, whereas resetToDefaults() changes only the
// processing members.
void EsProcessingSettings::reset()
{
    *this = EsProcessingSettings();
}

QString EsProcessingSettings::getTypeName() const
{
    return QStringLiteral("EsProcessingSettings");
}

void EsProcessingSettings::resetToDefaults(int32_t systemKind)
{
    SvpUsage = systemKind == laserSystemKind ? 0 : 1;
    BeamAngleCorrection = 0;
    LaunchAngleCalculator = 1;
    // The values are enabled, min and max in that order. Each gate starts disabled but with limits
    // ready for use.
    depthGate = { false, 0.1, 100.0 };
    absHeightGate = { false, -100.0, 100.0 };
    horRangeGate = { false, -100.0, 100.0 };
    rangeGate = { false, 0.0, 200.0 };
    sectorGate = { false, -70.0, 70.0 };
    intensityGate = { false, 0.0, 9999.0 };
    qualityGate = { false, 0.0, 999.0 };
    txFrequencyGate = { false, 290000.0, 310000.0 };
    UseExcludedBeams = false;
    ExcludedBeams.clear();
    UseExcludedClasses = false;
    ExcludedClasses.clear();
    BlockRawInvalid = true;
    BlockPosInvalid = true;
    PingSkipPercentage = 0;
}

// Gate limits and excluded sets are kept, so blocking can be enabled again without entering them
// anew. BlockRawInvalid and BlockPosInvalid are not changed.
void EsProcessingSettings::disableAllBlocking()
{
    for (BlockingGate *g : { &depthGate, &absHeightGate, &horRangeGate, &rangeGate, &sectorGate,
             &intensityGate, &qualityGate, &txFrequencyGate })
        g->enabled = false;
    UseExcludedBeams = false;
    UseExcludedClasses = false;
    PingSkipPercentage = 0;
}

bool EsProcessingSettings::setExcludedBeams(bool use, const QString &text)
{
    ExcludedBeams = Util::rangeTextToIntSet(text);
    // Has to precede the emptiness test: a set holding only 0 becomes empty, and the use flag then
    // stays false.
    ExcludedBeams.erase(0);
    UseExcludedBeams = use && !ExcludedBeams.empty();
    return true;
}

bool EsProcessingSettings::setExcludedClasses(bool use, const QString &text)
{
    ExcludedClasses = Util::rangeTextToIntSet(text);
    UseExcludedClasses = use && !ExcludedClasses.empty();
    return true;
}

QString EsProcessingSettings::excludedBeamsText() const
{
    return Util::intSetToRangeText(ExcludedBeams);
}

QString EsProcessingSettings::excludedClassesText() const
{
    return Util::intSetToRangeText(ExcludedClasses);
}

bool EsProcessingSettings::skipPing(uint32_t pingNumber) const
{
    if (PingSkipPercentage == 0)
        return false;
    // Keeps one ping in each group of this size. Any percentage other than 0, 90 and 99 gets 2, so
    // 50 drops every odd ping.
    uint32_t divisor = 2;
    if (PingSkipPercentage == 90)
        divisor = 10;
    else if (PingSkipPercentage == 99)
        divisor = 100;
    // At 90 percent ping 20 is kept, as 20 % 10 is 0, while 21 to 29 are skipped. Ping 0 is kept
    // at any setting.
    return pingNumber % divisor != 0;
}

BlockingGate *EsProcessingSettings::gate(eBlockingParameter parameter)
{
    switch (parameter) {
    case eBlockingParameter::Depth:
        return &depthGate;
    case eBlockingParameter::Range:
        return &rangeGate;
    case eBlockingParameter::HorRange:
        return &horRangeGate;
    case eBlockingParameter::Sector:
        return &sectorGate;
    }
    // Reached when a number without a matching enumerator was cast to the enum; callers must check
    // for null.
    return nullptr;
}

// Goes through all records, since several may share the id, and returns true when at least one was
// given limits. A disabled gate keeps its old limits.
bool EsProcessingSettings::setBlockingLimits(std::vector<EsProcessingSettings> &records,
    eBlockingParameter parameter, int32_t id, double a, double b)
{
    bool changed = false;
    for (EsProcessingSettings &record : records) {
        if (record.getId() != id)
            continue;
        BlockingGate *g = record.gate(parameter);
        if (!g || !g->enabled || (g->min == a && g->max == b))
            continue;
        // The limits may come in either order: 50 and 10 are stored as min 10 and max 50.
        g->min = std::min(a, b);
        g->max = std::max(a, b);
        changed = true;
    }
    return changed;
}

void EsProcessingSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool EsProcessingSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    // Stays unset when the file names no beam angle correction.
    BeamAngleCorrection = beamAngleCorrectionUnread;
    fields().readChildren(reader, getTypeName(), *this);
    const bool beamAngleCorrectionRead = BeamAngleCorrection != beamAngleCorrectionUnread;
    // The marker must not outlive the read, so a missing element ends as 0. The other fields keep
    // what was read even though the result is false.
    if (!beamAngleCorrectionRead)
        BeamAngleCorrection = 0;
    return beamAngleCorrectionRead;
}

bool EsProcessingSettings::operator==(const EsProcessingSettings &other) const
{
    // Compares the processing fields only; records of different systems are equal when these
    // agree, as the id is not in the list.
    return fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
