/*
 * Writes the format's header bytes, then one line per geo-locator as encoded by the codec. write()
 * hands the codec the format and the transform, so setGeoTransform() has to be called before it.
 * The source is held by reference and must outlive the exporter.
 */
#include "planning/geolocators/GeoLocASCIIExport.h"

#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocLineCodec.h"

#include <QFile>

namespace Tvl::GL {

GeoLocASCIIExport::GeoLocASCIIExport(
    const GeoLocCollection &source, const Decode::Fmt::FormatDef &format)
    : m_source(source)
    , m_format(format)
{
    if (m_format.Terminator.isEmpty())
        m_format.Terminator = QStringLiteral("\r\n");
}

GeoLocASCIIExport::~GeoLocASCIIExport() = default;

bool GeoLocASCIIExport::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    m_transform = transform;
    return true;
}

bool GeoLocASCIIExport::write(const QString &fileName)
{
    QFile file(fileName);
    // Without the Text flag the bytes go out unchanged; with it, CR LF would become CR CR LF on
    // Windows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool written = true;
    const auto put = [&](const QByteArray &bytes) {
        // After the first failed or short write nothing more is put out.
        if (written && !bytes.isEmpty())
            written = file.write(bytes) == bytes.size();
    };
    put(m_format.headerBytes());
    GeoLocLineCodec codec;
    codec.setFormat(m_format);
    codec.setGeoTransform(m_transform);
    for (const GeoLocator &locator : m_source.items())
        put(codec.encodeLine(locator));
    // A full disk shows only when the buffer goes out.
    written = file.flush() && written;
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace Tvl::GL
