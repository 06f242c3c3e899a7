/*
 * Reads an MBES metadata XML file in one forward pass and copies its attributes into a header.
 * read() handles the outer elements and hands the stream to readComment or readLine, which consume
 * it up to their closing tag, so that read() goes on behind it. Fixed name tables turn texts into
 * the header's numeric codes. Values go straight into the caller's header, so those found before
 * an error stay there although read() returns false.
 */
#include "decode/mbes/XmlReader.h"

#include "decode/mbes/MbesHeader.h"
#include "util/TimeText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <array>
#include <utility>

namespace Tvl::Decode::WsvMbes {

namespace {

// The same statuses as the header's own defaults.
constexpr int defaultPositionStatus = 150;
constexpr int defaultHeightStatus = 160;
constexpr int otherMethod = 5;

// Used in both directions; a text must match its entry exactly, including the part in brackets.
const std::array<std::pair<const char *, int>, 8> frequencies { {
    { "4100.0 (15 KHz)", 4100 },
    { "4110.0 (33-38 KHz)", 4110 },
    { "4120.0 (100 KHz)", 4120 },
    { "4130.0 (200-310 KHz)", 4130 },
    { "4140.0 (350 KHz)", 4140 },
    { "4150.0 (700 KHz)", 4150 },
    { "4160.0 (KHz)", 4160 },
    { "4170.0 (KHz)", 4170 },
} };

// The code is the place in the list counted from 1, so the order of the names must not change. An
// unknown or missing text gives 5.
int methodCode(const QString &text, const std::array<const char *, 4> &names)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == QLatin1String(names[i]))
            return int(i + 1);
    }
    return otherMethod;
}

// Two letters followed by the number; a text of one character or none gives the default.
int statusCode(const QString &text, int fallback)
{
    // "AB150" gives 150. Where no number follows the two letters, toInt gives 0, not the fallback.
    return text.size() > 1 ? text.mid(2).toInt() : fallback;
}

QString attribute(const QXmlStreamReader &reader, const char *name)
{
    // The name is decoded as UTF-8 because one of them holds a sharp s. A missing attribute gives
    // an empty text.
    return reader.attributes().value(QString::fromUtf8(name)).toString();
}

} // namespace

// Returns 0 for a text that is not in the table.
int transducerFrequencyCode(const QString &text)
{
    for (const auto &entry : frequencies) {
        if (text == QLatin1String(entry.first))
            return entry.second;
    }
    return 0;
}

QString transducerFrequencyLabel(int code)
{
    for (const auto &entry : frequencies) {
        if (entry.second == code)
            return QString::fromLatin1(entry.first);
    }
    return QStringLiteral("Unbekant");
}

// The two method lists differ in order: "High Precision DGPS" is 3 here but 4 as a reduction
// method.
int positioningMethodCode(const QString &text)
{
    return methodCode(
        text, { "GPS", "DGPS", "High Precision DGPS", "Polar (elektrischer Tachymeter)" });
}

int reductionMethodCode(const QString &text)
{
    return methodCode(text,
        { "Konstanten Aufnahmewasserstand", "Tidetabelle", "Polar (elektrischer Tachymeter)",
            "High Precision DGPS" });
}

XmlReader::XmlReader(const QString &path)
    : m_path(path)
{ }

// Expects the reader just inside a COMMENT element and leaves it on the closing tag. A Header
// element sets all fields below, so a missing attribute replaces the earlier value with 0, an
// empty text, a default status or method 5.
void XmlReader::readComment(QXmlStreamReader &reader, MbesHeader &header) const
{
    while (!reader.atEnd() && !reader.hasError()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("COMMENT"))
            return;
        if (token != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Header"))
            continue;
        // The literal is split because the "e" would otherwise be read as a further digit of the
        // hex escape.
        header.setInt(MbesHeader::WaterwayNumber,
            attribute(reader,
                "Wasserstra\xC3\x9F"
                "ennummer")
                .toInt());
        header.setInt(MbesHeader::OfficeCode, attribute(reader, "Dienststellenkennung").toInt());
        header.setText(MbesHeader::OrderName, 40, attribute(reader, "Auftragsname"));
        header.setText(MbesHeader::SubDistrict, 80, attribute(reader, "Teilrevier"));
        header.setInt(MbesHeader::PositionStatus,
            statusCode(attribute(reader, "Lagestatus"), defaultPositionStatus));
        header.setInt(MbesHeader::HeightStatus,
            statusCode(attribute(reader, "Hoehenstatus"), defaultHeightStatus));
        // The integer code is converted to the double that the field holds.
        header.setDouble(MbesHeader::TransducerFrequency,
            transducerFrequencyCode(attribute(reader, "Schwingerfrequenz")));
        header.setInt(MbesHeader::PositioningMethod,
            positioningMethodCode(attribute(reader, "Ortungsverfahren")));
        header.setInt(MbesHeader::ReductionMethod,
            reductionMethodCode(attribute(reader, "Beschickungsverfahren")));
    }
}

// Works like readComment, but for the UTC elements inside a LINE. With several of them the last
// one sets the extents, and the last valid time sets the start.
void XmlReader::readLine(QXmlStreamReader &reader, MbesHeader &header) const
{
    while (!reader.atEnd() && !reader.hasError()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("LINE"))
            return;
        if (token != QXmlStreamReader::StartElement || reader.name() != QLatin1String("UTC"))
            continue;
        // The zone suffix ("+02:00") is dropped: the fields keep the local time as written,
        // read as fields only, so that none is lost in an hour this machine's clock skips.
        QString start = attribute(reader, "StartTime");
        // "2021-05-04T10:20:30.000+02:00" loses its last six characters and then fits the format.
        start.chop(6);
        const QDateTime time
            = Util::parseUtcDateTime(start, QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
        // An unreadable time leaves the start fields as they are. If they are still zero,
        // writeFileHeader fills them from the first ping time.
        if (time.isValid())
            header.setStart(time);
        const std::pair<const char *, int> extents[] = { { "Min_KP", MbesHeader::MinKp },
            { "Max_KP", MbesHeader::MaxKp }, { "Min_Easting", MbesHeader::MinEasting },
            { "Min_Northing", MbesHeader::MinNorthing }, { "Max_Easting", MbesHeader::MaxEasting },
            { "Max_Northing", MbesHeader::MaxNorthing } };
        // A missing or unreadable number is stored as 0.
        for (const auto &extent : extents)
            header.setDouble(extent.second, attribute(reader, extent.first).toDouble());
    }
}

bool XmlReader::read(MbesHeader &header) const
{
    QFile file(m_path);
    // Without a readable file the header stays untouched.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader reader(&file);
    bool metadata = false;
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("MBES_METADATA")) {
            // Only marks the file as genuine metadata; the other elements are read even when this
            // one is absent.
            metadata = true;
        } else if (name == QLatin1String("Project")) {
            header.setText(MbesHeader::ProjectName, 80, attribute(reader, "Name"));
            header.setText(MbesHeader::Vessel, 40, attribute(reader, "Vessel"));
            header.setText(MbesHeader::Operator, 20, attribute(reader, "Operator"));
        } else if (name == QLatin1String("COMMENT")) {
            // The helper consumes the element, so a Project or LINE nested inside a COMMENT is not
            // seen by this loop.
            readComment(reader, header);
        } else if (name == QLatin1String("LINE")) {
            readLine(reader, header);
        }
    }
    // The file name is recorded only when the metadata element was found, otherwise the field is
    // emptied.
    header.setText(
        MbesHeader::MetadataFileName, 80, metadata ? QFileInfo(m_path).fileName() : QString());
    header.setInt(MbesHeader::Fixed392, 0);
    // Broken XML also ends the loop, so the error is checked again here.
    return metadata && !reader.hasError();
}

} // namespace Tvl::Decode::WsvMbes
