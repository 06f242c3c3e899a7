#pragma once

#include "surveyconfig/ConfigXml.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tvl::SurveyConfig {

// The XML fields of one kind of record, declared once in the order they are written: element
// name, member and text form. Writes them, reads them back and compares two records over them,
// so that a record's own code is only what is really its own.
template <class Record> class XmlFieldList
{
public:
    using ToText = std::function<QString(const Record &)>;
    using FromText = std::function<void(Record &, const QString &)>;
    using Equal = std::function<bool(const Record &, const Record &)>;
    // Handles a child element none of the fields takes; false skips it.
    using OtherChild = std::function<bool(QXmlStreamReader &, const QString &, Record &)>;

    // Writes the element; reading it leaves the reader on its end.
    using WriteElement = std::function<void(QXmlStreamWriter &, const Record &)>;
    using ReadElement = std::function<void(QXmlStreamReader &, Record &)>;

    // Any element: how it is written, read and compared.
    XmlFieldList &element(const QString &name, WriteElement write, ReadElement read, Equal equal)
    {
        m_fields.push_back(Field { name, std::move(write), std::move(read), std::move(equal) });
        return *this;
    }

    // Any text element: how the text is made, read back and compared.
    XmlFieldList &field(const QString &name, ToText toText, FromText fromText, Equal equal)
    {
        return element(
            name,
            [name, toText](QXmlStreamWriter &writer, const Record &record) {
                writer.writeTextElement(name, toText(record));
            },
            [fromText](QXmlStreamReader &reader, Record &record) {
                fromText(record, Xml::elementText(reader));
            },
            std::move(equal));
    }

    // An element that holds fields of its own.
    XmlFieldList &group(const QString &name, const XmlFieldList &inner)
    {
        return element(
            name,
            [name, inner](QXmlStreamWriter &writer, const Record &record) {
                writer.writeStartElement(name);
                inner.write(writer, record);
                writer.writeEndElement();
            },
            [name, inner](QXmlStreamReader &reader, Record &record) {
                inner.readChildren(reader, name, record);
            },
            [inner](const Record &a, const Record &b) { return inner.equal(a, b); });
    }

    // A member in a text form of its own.
    template <class T, class Write, class Read>
    XmlFieldList &member(const QString &element, T Record::*m, Write write, Read read)
    {
        return field(
            element, [m, write](const Record &r) { return write(r.*m); },
            [m, read](Record &r, const QString &text) { r.*m = read(text); },
            [m](const Record &a, const Record &b) { return a.*m == b.*m; });
    }

    XmlFieldList &integer(const QString &element, int32_t Record::*m)
    {
        return member(
            element, m, [](int32_t v) { return QString::number(v); }, &Xml::toInt);
    }

    // Written with a fixed number of decimals.
    XmlFieldList &fixed(const QString &element, double Record::*m, int decimals)
    {
        return member(
            element, m, [decimals](double v) { return Xml::fixedText(v, decimals); },
            &Xml::toDouble);
    }

    XmlFieldList &text(const QString &element, QString Record::*m)
    {
        return member(
            element, m, [](const QString &v) { return v; }, [](const QString &t) { return t; });
    }

    // "true" or "false"; read as any of the words Xml::wordToBool takes.
    XmlFieldList &wordFlag(const QString &element, bool Record::*m)
    {
        return member(element, m, &Xml::wordText, &Xml::wordToBool);
    }

    // "1" or "0"; read as any of the words Xml::wordToBool takes.
    XmlFieldList &digitFlag(const QString &element, bool Record::*m)
    {
        return member(element, m, &Xml::digitText, &Xml::wordToBool);
    }

    // A nested record that writes and reads its own element and compares with ==.
    template <class Part> XmlFieldList &part(Part Record::*m)
    {
        return element(
            Part().getTypeName(),
            [m](QXmlStreamWriter &writer, const Record &record) { (record.*m).writeXml(writer); },
            // The part reports its own success, which does not matter to the record.
            [m](QXmlStreamReader &reader, Record &record) { (record.*m).readXml(reader); },
            [m](const Record &a, const Record &b) { return a.*m == b.*m; });
    }

    void write(QXmlStreamWriter &writer, const Record &record) const
    {
        for (const Field &f : m_fields)
            f.write(writer, record);
    }

    // On a child's start element: reads it when it is one of the fields.
    bool read(QXmlStreamReader &reader, Record &record) const
    {
        for (const Field &f : m_fields) {
            if (reader.name() == f.element) {
                f.read(reader, record);
                return true;
            }
        }
        return false;
    }

    // Reads the children of the element ownName up to its end; the reader stands on that
    // element's start. What no field takes goes to other, when given, else is skipped.
    void readChildren(QXmlStreamReader &reader, const QString &ownName, Record &record,
        const OtherChild &other = OtherChild()) const
    {
        while (Xml::readNextWithin(reader, ownName)) {
            if (!reader.isStartElement())
                continue;
            if (read(reader, record))
                continue;
            if (!other || !other(reader, reader.name().toString(), record))
                reader.skipCurrentElement();
        }
    }

    bool equal(const Record &a, const Record &b) const
    {
        for (const Field &f : m_fields) {
            if (!f.equal(a, b))
                return false;
        }
        return true;
    }

private:
    struct Field
    {
        QString element;
        WriteElement write;
        ReadElement read;
        Equal equal;
    };

    std::vector<Field> m_fields;
};

} // namespace Tvl::SurveyConfig
