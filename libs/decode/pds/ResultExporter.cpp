#include "decode/pds/ResultExporter.h"

#include "data/results/PingResult.h"
#include "decode/pds/BlockIO.h"
#include "platform/pds/IPdsKit.h"
#include "platform/pds/PdsKitLibrary.h"
#include "util/ByteWriter.h"

#include <vector>

namespace Tvl::Decode::PDS {

namespace {

constexpr quint16 PingDataKind = 1011;
constexpr int ElementValues = 605;
constexpr int ElementFlags = 606;

} // namespace

ResultExporter::ResultExporter()
    : ResultExporter(std::make_unique<Platform::PdsKitLibrary>())
{ }

ResultExporter::ResultExporter(std::unique_ptr<Platform::IPdsKit> kit)
    : m_kit(std::move(kit))
{ }

ResultExporter::~ResultExporter()
{
    close(CloseReopen);
}

bool ResultExporter::isRejectedWord(quint32 word)
{
    return (word & FlagRejectedManually) != 0 || (word > 255 && (word & FlagAcceptedByEdit) == 0);
}

quint32 ResultExporter::editedWord(quint32 word, quint8 pointFlags)
{
    const bool pointRejected = (pointFlags & Data::PingResult::BeamFlagRejected) != 0;
    if (isRejectedWord(word) == pointRejected)
        return word;
    // The manual mark would still read as rejected.
    if (!pointRejected)
        return (word & ~FlagRejectedManually) | FlagAcceptedByEdit;
    word &= ~FlagAcceptedByEdit;
    return word | ((pointFlags & 0x04) ? FlagRejectedManually : FlagRejectedByFilter);
}

bool ResultExporter::open(const QString &path, int mode, int /*selection*/, bool)
{
    close(CloseReopen);
    if (mode == ModeCreate || !m_kit || !m_kit->isAvailable())
        return false;
    m_file = m_kit->openFile(path);
    return m_file != 0;
}

bool ResultExporter::isOpen() const
{
    return m_file != 0;
}

void ResultExporter::closeData()
{
    if (m_data != 0)
        m_kit->closeData(m_data);
    m_data = 0;
    m_system = -1;
}

bool ResultExporter::seekBlock(const Data::PingResult &ping)
{
    const int system = ping.systemId % 100;
    if (m_data == 0 || system != m_system) {
        closeData();
        m_data = m_kit->openData(m_file, PingDataKind, system);
        m_system = system;
    }
    return m_data != 0
        && m_kit->getBlockByKey(m_data, Platform::IPdsKit::KeyTime, ping.time * 1000.0 - 0.5);
}

namespace {

QByteArray recordFrom(const std::vector<quint32> &flags, const std::vector<float> &values)
{
    QByteArray record;
    Util::ByteWriter out(record);
    for (const quint32 word : flags)
        out.u32(word);
    for (const float value : values)
        out.f32(value);
    return record;
}

} // namespace

bool ResultExporter::readBlock(
    const Data::PingResult &ping, std::vector<quint32> &flags, std::vector<float> &values)
{
    if (!isOpen() || !seekBlock(ping))
        return false;
    BlockIO block(*m_kit, m_data);
    const BlockIO::Array<quint32> flagArray = block.getUIntArray(ElementFlags);
    const BlockIO::Array<float> valueArray = block.getFloatArray(ElementValues);
    if (!flagArray.values || !valueArray.values)
        return false;
    flags.assign(flagArray.values, flagArray.values + flagArray.count);
    values.assign(valueArray.values, valueArray.values + valueArray.count);
    return true;
}

bool ResultExporter::edit(
    const Data::PingResult &ping, std::vector<quint32> &flags, std::vector<float> &values)
{
    // The block's reference height stays, and a value moves by the project's height edit
    // alone: the point's own height carries the import's scale and transformation.
    bool changed = false;
    for (const Data::PingBeam &point : ping.beams) {
        const qint64 b = point.beamNumber;
        if (b < 1 || b > qint64(flags.size()))
            continue;
        const size_t i = size_t(b - 1);
        const double edit = heightEditOf(point);
        if (edit != 0.0 && i < values.size()) {
            const float value = float(double(values[i]) + edit);
            changed = changed || value != values[i];
            values[i] = value;
        }
        const quint32 word = editedWord(flags[i], point.flags);
        changed = changed || word != flags[i];
        flags[i] = word;
    }
    return changed;
}

bool ResultExporter::takesEdits(const Data::PingResult &ping, const std::vector<quint32> &flags,
    const std::vector<float> &values)
{
    const size_t points = ping.beams.size();
    return !flags.empty() && !values.empty() && flags.size() >= points && values.size() >= points;
}

QByteArray ResultExporter::recordOf(const Data::PingResult &ping)
{
    std::vector<quint32> flags;
    std::vector<float> values;
    return readBlock(ping, flags, values) ? recordFrom(flags, values) : QByteArray();
}

QByteArray ResultExporter::updatedRecordOf(const Data::PingResult &ping)
{
    std::vector<quint32> flags;
    std::vector<float> values;
    if (!readBlock(ping, flags, values))
        return {};
    if (takesEdits(ping, flags, values))
        edit(ping, flags, values);
    return recordFrom(flags, values);
}

bool ResultExporter::updatePing(const Data::PingResult &ping)
{
    if (!isOpen())
        return false;
    std::vector<quint32> flags;
    std::vector<float> values;
    // A ping without its block, or whose block cannot hold its points, is left as it is.
    if (!readBlock(ping, flags, values) || !takesEdits(ping, flags, values)
        || !edit(ping, flags, values))
        return true;
    BlockIO block(*m_kit, m_data);
    return m_kit->setDataElem(m_data, ElementFlags, flags.data(), quint32(flags.size() * 4), 0)
        && block.setArray(values.data(), qint64(values.size()), ElementValues)
        && block.updateBlock(0, 0, 0);
}

bool ResultExporter::close(int /*reason*/)
{
    if (m_kit) {
        closeData();
        if (m_file != 0)
            m_kit->closeFile(m_file);
    }
    m_file = 0;
    return true;
}

} // namespace Tvl::Decode::PDS
