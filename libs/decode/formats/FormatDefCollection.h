#pragma once

#include "decode/formats/FormatDef.h"

#include <QString>

#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::Decode::Fmt {

// An ordered list of format definitions and the XML document in which such lists are
// stored: user format files, imported and exported files, the clipboard, device settings.
// Names are looked up without regard to case; duplicates are kept.
class FormatDefCollection : public std::vector<FormatDef>
{
public:
    FormatDefCollection() = default;
    virtual ~FormatDefCollection();
    FormatDefCollection(const FormatDefCollection &) = default;
    FormatDefCollection &operator=(const FormatDefCollection &) = default;

    const FormatDef *find(const QString &name) const;
    FormatDef *find(const QString &name);
    bool remove(const QString &name);
    // The name, or the name followed by 1, 2, ... : the first no definition has (case counts).
    QString uniqueName(const QString &name) const;

    // Replace the contents; false for a missing root or format tag, or a reader error.
    bool readFile(const QString &path);
    bool fromXml(const QString &text);
    // Appends what it reads.
    bool readXml(QXmlStreamReader &reader);
    // False when the writer's device failed.
    bool writeXml(QXmlStreamWriter &writer) const;
    // Written to a temporary file that replaces the old one only when every byte arrived.
    bool writeFile(const QString &path, QString *errorText = nullptr) const;
    bool toXml(QString &text) const;

    void setPredefinedGeneralFormats();
    void setPredefinedGridFormats();
    void setPredefinedGeoLocFormats();
    void setPredefinedTrajectoryFormats();

    // The definitions of a format type (1 point formats, 16 trajectory formats), with the
    // predefined ones when asked.
    static FormatDefCollection forType(int formatType, bool addPredefined);
};

} // namespace Tvl::Decode::Fmt
