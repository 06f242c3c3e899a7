#include "decode/files/ConfigurationBlock.h"

#include "util/ByteReader.h"

#include <zlib.h>

#include <limits>

namespace Tvl::Decode {

namespace {

// zlib cannot expand a stream by more than about 1032 to 1.
constexpr qint64 maxDeflateRatio = 1032;
constexpr qint64 lengthFieldSize = 4;

} // namespace

QByteArray compressConfigurationBlock(const QByteArray &xml)
{
    return qCompress(xml);
}

QByteArray uncompressConfigurationBlock(const char *data, qint64 size)
{
    if (data == nullptr || size <= lengthFieldSize
        || size - lengthFieldSize > std::numeric_limits<uInt>::max())
        return QByteArray();
    Util::ByteReader reader(data, size, QSysInfo::BigEndian);
    const qint64 expected = reader.u32();
    const qint64 streamSize = size - lengthFieldSize;
    if (expected == 0 || expected > maxConfigurationBlockSize
        || expected > streamSize * maxDeflateRatio + 64)
        return QByteArray();

    // Inflated into exactly the stored length: a stream that says less than it holds is
    // refused instead of growing the buffer.
    QByteArray out(static_cast<int>(expected), Qt::Uninitialized);
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + lengthFieldSize));
    stream.avail_in = static_cast<uInt>(streamSize);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(expected);
    const int status = inflate(&stream, Z_FINISH);
    const qint64 produced = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != expected)
        return QByteArray();
    return out;
}

} // namespace Tvl::Decode
