#pragma once

#include <QString>
#include <QXmlStreamReader>

// Runs a system's kind reader on the first start element of the text
// (normally "Properties").
template <typename System> bool readKindFromText(System &system, const QString &text)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return false;
    return system.readKindXml(reader);
}

// One stored observation; fields left out of the element keep the defaults
// of a fresh observation when read.
inline QString observationText(const QString &type, int offsetId, const QString &extra = {})
{
    return QStringLiteral("<Observation ID=\"99\" Name=\"Stored\"><ObsType>%1</ObsType>"
                          "<OffsetID>%2</OffsetID>%3</Observation>")
        .arg(type)
        .arg(offsetId)
        .arg(extra);
}

inline QString propertiesText(const QString &content)
{
    return QStringLiteral("<Properties>") + content + QStringLiteral("</Properties>");
}

inline QString observationsText(const QString &content)
{
    return QStringLiteral("<Observations>") + content + QStringLiteral("</Observations>");
}
