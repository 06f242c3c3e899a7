#pragma once

#include <QString>

class QXmlStreamReader;

namespace Tvl::Decode::WsvMbes {

class MbesHeader;

// Fills an MBES header from the companion metadata XML of a data file.
class XmlReader
{
public:
    explicit XmlReader(const QString &path);

    // False for a missing or unreadable file, one without "MBES_METADATA" or with an XML
    // error; what was read before an error stays in the header.
    bool read(MbesHeader &header) const;

private:
    void readComment(QXmlStreamReader &reader, MbesHeader &header) const;
    void readLine(QXmlStreamReader &reader, MbesHeader &header) const;

    QString m_path;
};

// Codes of the header's texts; 0 or 5 ("Andere") for an unknown text.
int transducerFrequencyCode(const QString &text);
int positioningMethodCode(const QString &text);
int reductionMethodCode(const QString &text);
QString transducerFrequencyLabel(int code);

} // namespace Tvl::Decode::WsvMbes
