#pragma once

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Writes one record into a text and reads records back from a text.
template <typename Record> QString writeToText(const Record &record)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    record.writeXml(writer);
    return text;
}

// Runs the record's reader on the first start element of the text.
template <typename Record> bool readFromText(Record &record, const QString &text)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return false;
    return record.readXml(reader);
}
