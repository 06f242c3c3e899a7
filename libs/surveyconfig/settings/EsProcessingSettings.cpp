#include "surveyconfig/settings/EsProcessingSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "util/ListText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t laserSystemKind = 8;

QString svpUsageXml(int32_t value)
{
    switch (value) {
    case 1:
        return QStringLiteral("UseProfile");
    case 2:
        return QStringLiteral("SVFromObservation");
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

} // namespace

EsProcessingSettings::EsProcessingSettings()
{
    resetToDefaults(0);
}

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
    uint32_t divisor = 2;
    if (PingSkipPercentage == 90)
        divisor = 10;
    else if (PingSkipPercentage == 99)
        divisor = 100;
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
    return nullptr;
}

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
        g->min = std::min(a, b);
        g->max = std::max(a, b);
        changed = true;
    }
    return changed;
}

void EsProcessingSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("SvpUsage"), svpUsageXml(SvpUsage));
    writer.writeTextElement(
        QStringLiteral("BeamAngleCorrection"), beamAngleCorrectionXml(BeamAngleCorrection));
    writer.writeTextElement(
        QStringLiteral("LaunchAngleCalculator"), QString::number(LaunchAngleCalculator));
    writer.writeStartElement(QStringLiteral("PingReduction"));
    writer.writeTextElement(
        QStringLiteral("PingSkipPercentage"), QString::number(PingSkipPercentage));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Blocking"));
    writeGate(writer, QStringLiteral("Depth"), depthGate);
    writeGate(writer, QStringLiteral("AbsHeight"), absHeightGate);
    writeGate(writer, QStringLiteral("Range"), rangeGate);
    writeGate(writer, QStringLiteral("HorRange"), horRangeGate);
    writeGate(writer, QStringLiteral("Sector"), sectorGate);
    writeGate(writer, QStringLiteral("Intensity"), intensityGate);
    writeGate(writer, QStringLiteral("Quality"), qualityGate);
    writeGate(writer, QStringLiteral("TxFrequency"), txFrequencyGate);
    writer.writeTextElement(QStringLiteral("UseExcludedBeams"), Xml::wordText(UseExcludedBeams));
    writer.writeTextElement(QStringLiteral("ExcludedBeams"), excludedBeamsText());
    writer.writeTextElement(
        QStringLiteral("UseExcludedClasses"), Xml::wordText(UseExcludedClasses));
    writer.writeTextElement(QStringLiteral("ExcludedClasses"), excludedClassesText());
    writer.writeTextElement(QStringLiteral("BlockPosInvalid"), Xml::wordText(BlockPosInvalid));
    writer.writeTextElement(QStringLiteral("BlockRawInvalid"), Xml::wordText(BlockRawInvalid));
    writer.writeEndElement();
    writer.writeEndElement();
}

bool EsProcessingSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    const QString ownName = getTypeName();
    bool beamAngleCorrectionRead = false;
    const QString blocking = QStringLiteral("Blocking");
    const QString pingReduction = QStringLiteral("PingReduction");
    const struct
    {
        const char *name;
        BlockingGate *gate;
    } gates[] = { { "Depth", &depthGate }, { "AbsHeight", &absHeightGate }, { "Range", &rangeGate },
        { "HorRange", &horRangeGate }, { "Sector", &sectorGate }, { "Intensity", &intensityGate },
        { "Quality", &qualityGate }, { "TxFrequency", &txFrequencyGate } };

    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("SvpUsage"))
            SvpUsage = svpUsageFromXml(Xml::elementText(reader));
        else if (child == QLatin1String("BeamAngleCorrection")) {
            BeamAngleCorrection = beamAngleCorrectionFromXml(Xml::elementText(reader));
            beamAngleCorrectionRead = true;
        } else if (child == QLatin1String("LaunchAngleCalculator"))
            LaunchAngleCalculator = Xml::toInt(Xml::elementText(reader));
        else if (child == blocking) {
            while (Xml::readNextWithin(reader, blocking)) {
                if (!reader.isStartElement())
                    continue;
                const QString item = reader.name().toString();
                bool isGate = false;
                for (const auto &g : gates) {
                    if (item == QLatin1String(g.name)) {
                        *g.gate = readGate(reader);
                        isGate = true;
                        break;
                    }
                }
                if (isGate)
                    reader.skipCurrentElement();
                else if (item == QLatin1String("BlockPosInvalid"))
                    BlockPosInvalid = Xml::wordToBool(Xml::elementText(reader));
                else if (item == QLatin1String("BlockRawInvalid"))
                    BlockRawInvalid = Xml::wordToBool(Xml::elementText(reader));
                else if (item == QLatin1String("UseExcludedBeams"))
                    UseExcludedBeams = Xml::wordToBool(Xml::elementText(reader));
                else if (item == QLatin1String("UseExcludedClasses"))
                    UseExcludedClasses = Xml::wordToBool(Xml::elementText(reader));
                else if (item == QLatin1String("ExcludedBeams"))
                    setExcludedBeams(UseExcludedBeams, Xml::elementText(reader));
                else if (item == QLatin1String("ExcludedClasses"))
                    setExcludedClasses(UseExcludedClasses, Xml::elementText(reader));
                else
                    reader.skipCurrentElement();
            }
        } else if (child == pingReduction) {
            while (Xml::readNextWithin(reader, pingReduction)) {
                if (!reader.isStartElement())
                    continue;
                if (reader.name() == QLatin1String("PingSkipPercentage"))
                    PingSkipPercentage = Xml::toInt(Xml::elementText(reader));
                else
                    reader.skipCurrentElement();
            }
        } else
            reader.skipCurrentElement();
    }
    return beamAngleCorrectionRead;
}

bool EsProcessingSettings::operator==(const EsProcessingSettings &other) const
{
    return SvpUsage == other.SvpUsage && BeamAngleCorrection == other.BeamAngleCorrection
        && LaunchAngleCalculator == other.LaunchAngleCalculator && depthGate == other.depthGate
        && absHeightGate == other.absHeightGate && horRangeGate == other.horRangeGate
        && rangeGate == other.rangeGate && sectorGate == other.sectorGate
        && intensityGate == other.intensityGate && qualityGate == other.qualityGate
        && txFrequencyGate == other.txFrequencyGate && UseExcludedBeams == other.UseExcludedBeams
        && ExcludedBeams == other.ExcludedBeams && UseExcludedClasses == other.UseExcludedClasses
        && ExcludedClasses == other.ExcludedClasses && BlockRawInvalid == other.BlockRawInvalid
        && BlockPosInvalid == other.BlockPosInvalid
        && PingSkipPercentage == other.PingSkipPercentage;
}

} // namespace Tvl::SurveyConfig
