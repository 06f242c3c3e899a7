#include "decode/parsers/LeicaLMCParser.h"

#include "decode/parsers/NmeaText.h"
#include "util/NmeaChecksum.h"

namespace Tvl::Decode {

namespace {

struct TagEntry
{
    const char *tag;
    qint32 code;
};

constexpr TagEntry tags[] = { { "GPSW", 10661 }, { "GPSL", 10662 }, { "TPSW", 10663 },
    { "TPSL", 10664 }, { "TOOL", 10665 }, { "CORP", 10666 }, { "AHDG", 10667 }, { "AROL", 10668 },
    { "APIT", 10669 }, { "ABM1", 10670 }, { "ABM2", 10671 }, { "ASTC", 10672 }, { "ABUC", 10673 },
    { "ABFL", 10674 }, { "ATLT", 10675 }, { "ABRT", 10676 }, { "DROL", 10677 }, { "DPIT", 10678 },
    { "DBM1", 10679 }, { "DBM2", 10680 }, { "DSTC", 10681 }, { "DBUL", 10682 }, { "DBUW", 10683 },
    { "DTDL", 10684 }, { "DBRL", 10685 }, { "NAMT", 10686 }, { "TLOG", 10687 }, { "PVER", 10688 } };

// The angle each angle tag sets.
int angleFor(qint32 code)
{
    switch (code) {
    case 10669:
        return LeicaLMCParser::Pitch;
    case 10668:
        return LeicaLMCParser::Roll;
    case 10667:
        return LeicaLMCParser::Heading;
    case 10670:
        return LeicaLMCParser::Boom1;
    case 10671:
        return LeicaLMCParser::Boom2;
    case 10672:
        return LeicaLMCParser::Stick;
    case 10673:
        return LeicaLMCParser::Bucket;
    case 10675:
        return LeicaLMCParser::Tilt;
    case 10676:
        return LeicaLMCParser::Rotation;
    default:
        return -1;
    }
}

} // namespace

qint32 LeicaLMCParser::sentenceCode(const QString &text)
{
    const QStringRef tag = text.midRef(4, 4);
    for (const TagEntry &entry : tags)
        if (tag == QLatin1String(entry.tag))
            return entry.code;
    return 0;
}

LMCParseResult LeicaLMCParser::parse(const QString &text)
{
    LMCParseResult result;
    result.code = sentenceCode(text);
    result.checksumOk = Util::nmeaChecksumOk(text);
    if (result.code == 0)
        return result;

    m_fields = text.split(QLatin1Char(','));
    simplifyFields(m_fields);
    const auto number = [this](int index) { return m_fields[index].toDouble(); };

    switch (result.code) {
    case gpswCode:
    case gpslCode:
    case tpswCode:
    case tpslCode:
        if (!readPosition(result.code))
            result.code = 0;
        break;
    case toolCodeNumber:
        if (m_fields.size() < 6) {
            result.code = 0;
            break;
        }
        m_toolX = number(1);
        m_toolY = number(2);
        m_toolZ = number(3);
        m_toolNumber = m_fields[4].toInt();
        m_toolCode = m_fields[5].isEmpty() ? QChar(' ') : m_fields[5][0];
        break;
    case 10666: // CORP: checked, not used
        if (m_fields.size() < 4)
            result.code = 0;
        break;
    default: {
        const int angle = angleFor(result.code);
        if (angle < 0)
            break;
        if (m_fields.size() < 2)
            result.code = 0;
        else
            m_angles[std::size_t(angle)] = number(1);
        break;
    }
    }
    return result;
}

bool LeicaLMCParser::readPosition(qint32 code)
{
    const bool geographic = code == gpswCode || code == tpswCode;
    if (m_fields.size() < (geographic ? 7 : 8))
        return false;
    const qint32 antenna = m_fields[4].toInt();
    if (antenna != 1 && antenna != 2)
        return false;
    const int base = (code == tpswCode || code == tpslCode) ? 4 : 0;
    const int index = base + (antenna - 1) * 2 + (geographic ? 0 : 1);
    LMCPosition &position = m_positions[std::size_t(index)];
    const double first = m_fields[1].toDouble();
    const double second = m_fields[2].toDouble();
    position.x = geographic ? second : first;
    position.y = geographic ? first : second;
    position.z = m_fields[3].toDouble();
    position.quality = m_fields[geographic ? 5 : 6].toInt();
    position.time = m_fields[geographic ? 6 : 7].toDouble();
    position.geographic = geographic;
    m_currentIndex = index;
    return true;
}

} // namespace Tvl::Decode
