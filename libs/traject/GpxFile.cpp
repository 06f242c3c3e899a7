#include "traject/GpxFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <optional>

namespace Tvl::Traject {

namespace {

// GPX times are UTC, also one written without a designator: Qt would take that as local time,
// which has no instant in the hour the clock skips. Any Z or sign after the T is left to Qt,
// which also reads an offset such as "+1:00".
QDateTime gpxTime(const QString &text)
{
    static const QRegularExpression zonelessTime(QStringLiteral("T[^Zz+-]*$"));
    const bool zoneless = zonelessTime.match(text).hasMatch();
    return QDateTime::fromString(zoneless ? text + QLatin1Char('Z') : text, Qt::ISODate);
}

// Collects the track points while the reader walks the file.
class GpxPointCollector
{
public:
    bool startElement(const QStringRef &qualifiedName, const QXmlStreamAttributes &attributes);
    bool endElement(const QStringRef &qualifiedName);
    bool characters(const QString &text);
    QString errorString() const { return m_error; }

    QList<GpxPoint> points;

private:
    bool readAttributes(const QXmlStreamAttributes &attributes);

    std::optional<GpxPoint> m_point;
    QStringList m_open;
    QString m_error;
};

bool GpxPointCollector::startElement(
    const QStringRef &qualifiedName, const QXmlStreamAttributes &attributes)
{
    if (qualifiedName.toString().toLower() == QLatin1String("trkpt")) {
        if (m_point) {
            m_error = QStringLiteral("Mismatched element open/close tags - there is already an open tag");
            return false;
        }
        m_point = GpxPoint();
        // A point placed at 0, 0 would pass unseen; the file is refused instead.
        if (!readAttributes(attributes))
            return false;
    }
    m_open.append(qualifiedName.toString());
    return true;
}

bool GpxPointCollector::readAttributes(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QString name = attribute.qualifiedName().toString().toLower();
        if (name != QLatin1String("lat") && name != QLatin1String("lon"))
            continue;
        bool ok = false;
        const double value = attribute.value().toDouble(&ok);
        if (!ok) {
            m_error = QStringLiteral("Failed to parse:") + attribute.value()
                + QStringLiteral(" as a double");
            return false;
        }
        if (name == QLatin1String("lat"))
            m_point->latitude = value;
        else
            m_point->longitude = value;
    }
    return true;
}

bool GpxPointCollector::endElement(const QStringRef &qualifiedName)
{
    if (qualifiedName.toString().toLower() == QLatin1String("trkpt")) {
        if (!m_point) {
            m_error = QStringLiteral("Mismatched element open/close tags - there is no open tag");
            return false;
        }
        points.append(*m_point);
        m_point.reset();
    }
    if (!m_open.isEmpty())
        m_open.removeLast();
    return true;
}

bool GpxPointCollector::characters(const QString &text)
{
    if (m_open.isEmpty() || !m_point)
        return true;
    if (m_open.last() == QLatin1String("ele")) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) {
            m_error = QStringLiteral("Failed to parse ") + text + QStringLiteral(" as double");
            return false;
        }
        m_point->elevation = value;
    } else if (m_open.last() == QLatin1String("time")) {
        const QDateTime time = gpxTime(text);
        if (!time.isValid()) {
            m_error = QStringLiteral("Failed to parse ") + text + QStringLiteral(" as a time");
            return false;
        }
        m_point->time = time;
    }
    return true;
}

// Names such as &nbsp; or &eacute; that the file never declares add no text, as skipped
// entities did before; an empty but non-null answer is what keeps the reader going.
class SkipUndeclaredEntities : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString & /*name*/) override
    {
        return QString(QLatin1String(""));
    }
};

QString whereReaderStands(const QXmlStreamReader &xml, const QString &reason)
{
    return QStringLiteral("Line %1, column %2: %3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(reason);
}

// False at the first element the collector refuses or at bad XML, with the reason and the
// line and column where the reader stopped.
bool collect(QIODevice &device, GpxPointCollector &collector, QString &error)
{
    QXmlStreamReader xml(&device);
    // Qualified names are all the collector looks at, so prefixes need no declaration.
    xml.setNamespaceProcessing(false);
    SkipUndeclaredEntities entities;
    xml.setEntityResolver(&entities);
    // Text comes whole between two tags, as one piece.
    QString text;
    bool inText = false;
    const auto flushText = [&] {
        const bool ok = !inText || collector.characters(text);
        text.clear();
        inText = false;
        return ok;
    };
    while (!xml.atEnd()) {
        bool ok = true;
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ok = flushText() && collector.startElement(xml.qualifiedName(), xml.attributes());
            break;
        case QXmlStreamReader::EndElement:
            ok = flushText() && collector.endElement(xml.qualifiedName());
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            inText = true;
            break;
        default:
            break;
        }
        if (!ok) {
            error = whereReaderStands(xml, collector.errorString());
            return false;
        }
    }
    if (xml.hasError()) {
        error = whereReaderStands(xml, xml.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeGpx(const QList<GpxPoint> &points, QByteArray &bytes)
{
    bytes.clear();
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(0);
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Tornwick"));
    xml.writeAttribute(
        QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("xsi:schemaLocation"),
        QStringLiteral("http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd"));
    xml.writeStartElement(QStringLiteral("trk"));
    xml.writeStartElement(QStringLiteral("trkseg"));
    for (const GpxPoint &p : points) {
        xml.writeStartElement(QStringLiteral("trkpt"));
        xml.writeAttribute(QStringLiteral("lat"), QString::number(p.latitude, 'g', 16));
        xml.writeAttribute(QStringLiteral("lon"), QString::number(p.longitude, 'g', 16));
        xml.writeTextElement(QStringLiteral("ele"), QString::number(p.elevation, 'g', 6));
        xml.writeTextElement(QStringLiteral("time"), p.time.toUTC().toString(Qt::ISODate));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    // The writer's formatting opens with a line break.
    if (bytes.startsWith('\n'))
        bytes.remove(0, 1);
    return true;
}

bool readGpx(const QString &fileName, QList<GpxPoint> &points, QString *errorText)
{
    if (!QFileInfo::exists(fileName)) {
        if (errorText)
            *errorText = QStringLiteral("No such file:") + fileName;
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = QStringLiteral("No such file:") + fileName;
        return false;
    }
    GpxPointCollector collector;
    QString error;
    if (!collect(file, collector, error)) {
        if (errorText)
            *errorText = error;
        return false;
    }
    points = collector.points;
    return true;
}

} // namespace Tvl::Traject
