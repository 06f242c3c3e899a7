/*
 * Decodes a text file line by line and adds each geo-locator that reads to the target, which is
 * held by reference and must outlive the importer. read() passes format and transform to the codec
 * before the first line, so setGeoTransform() has to be called earlier. Empty and undecodable
 * lines are skipped without ending the import.
 */
#include "planning/geolocators/GeoLocASCIIImport.h"

#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocLineCodec.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

namespace Tvl::GL {

namespace {

constexpr int32_t importedFromFile = 3;

} // namespace

GeoLocASCIIImport::GeoLocASCIIImport(GeoLocCollection &target, const Decode::Fmt::FormatDef &format)
    : m_target(target)
    , m_format(format)
{ }

GeoLocASCIIImport::~GeoLocASCIIImport() = default;

bool GeoLocASCIIImport::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    m_transform = transform;
    return true;
}

bool GeoLocASCIIImport::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());
    // A Unicode byte order mark overrides the locale codec set above.
    stream.setAutoDetectUnicode(true);
    GeoLocLineCodec codec;
    codec.setFormat(m_format);
    codec.setGeoTransform(m_transform);
    int count = 0;
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty())
            continue;
        GeoLocator locator;
        locator.setTimeNow();
        if (!codec.decodeLine(line, locator))
            continue;
        locator.setSourceKind(importedFromFile);
        ++count;
        // The number counts decoded lines, named ones too: if only the third lacks a description,
        // it becomes "Point3".
        if (locator.description().isEmpty())
            locator.setDescription(QStringLiteral("Point") + QString::number(count));
        m_target.add(locator);
    }
    return count > 0;
}

} // namespace Tvl::GL
