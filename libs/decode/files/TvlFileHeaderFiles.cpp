#include "decode/files/TvlFileHeaderFiles.h"

#include <QFile>
#include <QFileInfo>

namespace Tvl::Decode {

TvlFileHeader readFileHeader(const QString &path)
{
    if (!QFileInfo(path).suffix().toUpper().contains(QLatin1String("TVL")))
        return TvlFileHeader();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TvlFileHeader();
    const QByteArray bytes = file.read(TvlFileHeader::size);
    if (bytes.size() != TvlFileHeader::size)
        return TvlFileHeader();
    return TvlFileHeader::decode(bytes.constData(), bytes.size());
}

std::vector<TvlFileHeader> readFileHeaders(const QStringList &paths)
{
    std::vector<TvlFileHeader> headers;
    for (const QString &path : paths) {
        TvlFileHeader header = readFileHeader(path);
        if (header.formatVersion != 0)
            headers.push_back(std::move(header));
    }
    return headers;
}

} // namespace Tvl::Decode
