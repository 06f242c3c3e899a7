#include "acquisition/items/Message_SurveyConfig.h"

#include "data/DataStreamUtil.h"

#include <QDataStream>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 writtenVersion = 2;

// Deflate expands at most about 1032 times; a size header claiming more is
// corrupt and must not decide how much memory is taken.
bool plausibleCompressedSize(const QByteArray &compressed)
{
    if (compressed.size() < 4)
        return false;
    const auto byte = [&compressed](int i) { return quint32(quint8(compressed.at(i))); };
    const quint64 claimed = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    const quint64 payload = quint64(compressed.size() - 4);
    return claimed <= payload * 1032 + 64;
}

} // namespace

Message_SurveyConfig::Message_SurveyConfig(const QString &filePath,
    const QByteArray &configurationXml, qint32 changeCounter, qint32 changeFlags)
    : m_filePath(filePath)
    , m_configurationXml(configurationXml)
    , m_changeFlags(changeFlags)
    , m_changeCounter(changeCounter)
{ }

Message_SurveyConfig::~Message_SurveyConfig() = default;

qint32 Message_SurveyConfig::getKind() const
{
    return Kind;
}

bool Message_SurveyConfig::writeToStream(QDataStream &stream) const
{
    stream << writtenVersion << m_changeFlags << m_changeCounter << m_filePath
           << qCompress(m_configurationXml);
    return stream.status() == QDataStream::Ok;
}

bool Message_SurveyConfig::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || (version != 1 && version != 2))
        return false;

    qint32 flags = 0;
    qint32 counter = 0;
    QString path;
    QByteArray compressed;
    stream >> flags;
    if (version >= 2)
        stream >> counter;
    stream >> path >> compressed;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!plausibleCompressedSize(compressed)) {
        Data::markCorrupt(stream);
        return false;
    }
    const QByteArray xml = qUncompress(compressed);
    // No configuration loads from nothing.
    if (xml.isEmpty())
        return false;

    m_changeFlags = flags;
    m_changeCounter = counter;
    m_configurationXml = xml;
    m_filePath = path;
    return true;
}

void Message_SurveyConfig::clear()
{
    *this = Message_SurveyConfig();
}

} // namespace Tvl::OrvixShared
