#include "traject/GpxFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#include <QXmlStreamWriter>

#include <memory>
#include <optional>

namespace Tvl::Traject {

namespace {

// Collects the track points while the reader walks the file.
class GPXXMLHandler : public QXmlDefaultHandler
{
public:
    bool startElement(const QString &namespaceUri, const QString &localName,
        const QString &qualifiedName, const QXmlAttributes &attributes) override;
    bool endElement(
        const QString &namespaceUri, const QString &localName, const QString &qualifiedName) override;
    bool characters(const QString &text) override;
    QString errorString() const override { return m_error; }

    QList<GpxPoint> points;

private:
    void readAttributes(const QXmlAttributes &attributes);

    std::optional<GpxPoint> m_point;
    QStringList m_open;
    QString m_error;
};

bool GPXXMLHandler::startElement(const QString & /*namespaceUri*/, const QString & /*localName*/,
    const QString &qualifiedName, const QXmlAttributes &attributes)
{
    if (qualifiedName.toLower() == QLatin1String("trkpt")) {
        if (m_point) {
            m_error = QStringLiteral("Mismatched element open/close tags - there is already an open tag");
            return false;
        }
        m_point = GpxPoint();
        readAttributes(attributes);
    }
    m_open.append(qualifiedName);
    return true;
}

void GPXXMLHandler::readAttributes(const QXmlAttributes &attributes)
{
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.qName(i).toLower();
        if (name != QLatin1String("lat") && name != QLatin1String("lon"))
            continue;
        bool ok = false;
        const double value = attributes.value(i).toDouble(&ok);
        if (!ok) {
            m_error = QStringLiteral("Failed to parse:") + attributes.value(i)
                + QStringLiteral(" as a double");
            return;
        }
        if (name == QLatin1String("lat"))
            m_point->latitude = value;
        else
            m_point->longitude = value;
    }
}

bool GPXXMLHandler::endElement(
    const QString & /*namespaceUri*/, const QString & /*localName*/, const QString &qualifiedName)
{
    if (qualifiedName.toLower() == QLatin1String("trkpt")) {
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

bool GPXXMLHandler::characters(const QString &text)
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
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        if (!time.isValid()) {
            m_error = QStringLiteral("Failed to parse ") + text + QStringLiteral(" as a time");
            return false;
        }
        m_point->time = time;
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
    GPXXMLHandler handler;
    QXmlSimpleReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    QXmlInputSource source(&file);
    if (!reader.parse(&source)) {
        if (errorText)
            *errorText = handler.errorString();
        return false;
    }
    points = handler.points;
    return true;
}

} // namespace Tvl::Traject
