#include "decode/formats/PositionOutputEncoder.h"

#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatWriter.h"

namespace Tvl::Decode::Fmt {

namespace {

constexpr int itemTime = 508;
constexpr int itemDate = 509;
constexpr int itemCourse = 704;
constexpr int itemSpeed = 705;
constexpr int itemLatitude = 713;
constexpr int itemLongitude = 714;
constexpr int itemHeight = 715;

FormatDef definitionFor(int formatId)
{
    switch (formatId) {
    case PositionOutputEncoder::formatGga:
        return makeNmeaGgaFormat();
    case PositionOutputEncoder::formatRmc:
        return makeNmeaRmcFormat();
    case PositionOutputEncoder::formatZda:
        return makeNmeaZdaFormat();
    case PositionOutputEncoder::formatTrimbleTime:
        return makeTrimbleTimeTagFormat();
    case PositionOutputEncoder::formatResonTime:
        return makeResonTimeSyncFormat();
    default:
        return FormatDef();
    }
}

constexpr int itemComment = 101;

// The fixed text that says "fix" in the sentence (GGA quality, RMC status) turned into the
// one that says "no fix"; the definition unchanged for sentences without one.
FormatDef invalidVariant(int formatId, FormatDef definition)
{
    QString valid;
    QString invalid;
    if (formatId == PositionOutputEncoder::formatGga) {
        valid = QStringLiteral("4");
        invalid = QStringLiteral("0");
    } else if (formatId == PositionOutputEncoder::formatRmc) {
        valid = QStringLiteral("A");
        invalid = QStringLiteral("V");
    }
    for (FieldDef &field : definition.fields) {
        if (!valid.isEmpty() && field.FieldType == itemComment && field.FormatString == valid) {
            field.FormatString = invalid;
            break;
        }
    }
    return definition;
}

} // namespace

PositionOutputEncoder::PositionOutputEncoder()
{
    selectGga();
}

PositionOutputEncoder::~PositionOutputEncoder() = default;

void PositionOutputEncoder::setFormat(int formatId)
{
    const FormatDef definition = definitionFor(formatId);
    m_fieldItems.clear();
    for (const FieldDef &field : definition.fields)
        m_fieldItems.push_back(field.FieldType);
    m_writer = std::make_unique<FormatWriter>(definition);
    m_invalidWriter = std::make_unique<FormatWriter>(invalidVariant(formatId, definition));
}

void PositionOutputEncoder::selectGga()
{
    setFormat(formatGga);
}

void PositionOutputEncoder::selectZda()
{
    setFormat(formatZda);
}

QByteArray PositionOutputEncoder::encode(double time, double latitude, double longitude,
    double height, double speedOverGround, double courseOverGround, bool positionValid)
{
    if (!m_writer)
        return QByteArray();
    m_values.assign(m_fieldItems.size(), QVariant(0.0));
    for (size_t i = 0; i < m_fieldItems.size(); ++i) {
        switch (m_fieldItems[i]) {
        case itemTime:
        case itemDate:
            m_values[i] = time;
            break;
        case itemLatitude:
            m_values[i] = latitude;
            break;
        case itemLongitude:
            m_values[i] = longitude;
            break;
        case itemHeight:
            m_values[i] = height;
            break;
        case itemSpeed:
            m_values[i] = speedOverGround;
            break;
        case itemCourse:
            m_values[i] = courseOverGround;
            break;
        default:
            break;
        }
    }
    return (positionValid ? m_writer : m_invalidWriter)->encodeLine(m_values, time);
}

} // namespace Tvl::Decode::Fmt
