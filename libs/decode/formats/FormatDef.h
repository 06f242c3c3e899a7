#pragma once

#include "decode/files/ICodecOptions.h"
#include "decode/formats/FieldDef.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace Tvl::Decode::Fmt {

// One user-definable ASCII record: header lines, fields in order, how fields are told apart,
// the terminator and the optional NMEA checksum.
class FormatDef : public ICodecOptions
{
public:
    FormatDef() = default;
    ~FormatDef() override = default;
    FormatDef(const FormatDef &) = default;
    FormatDef &operator=(const FormatDef &) = default;

    // The user ASCII file type.
    int fileType() const override;
    std::unique_ptr<ICodecOptions> clone() const override;

    bool operator==(const FormatDef &other) const;
    bool operator!=(const FormatDef &other) const;

    void reset();

    QVariantMap toSettingsMap(const QString &prefix) const;
    // False, with the defaults kept, when the map has no prefix + "HeaderCount".
    bool fromSettingsMap(const QVariantMap &map, const QString &prefix);

    QString description() const;
    QString headerText() const;
    QString separator() const;
    QByteArray headerBytes() const;
    QString fieldFormatLine() const;
    bool usesWgs84Option() const;
    bool hasLineReferencedFields() const;
    bool usesTranslateTables() const;
    QMap<QString, TranslateTable> translateTables() const;
    bool hasFieldType(int32_t itemId) const;
    double timeOffset() const;
    void appendField();
    void removeField(int32_t index);

    QStringList headerLines;
    QString Description;
    int32_t SplitMode = 0;
    QString Separator;
    bool MergeConsecSep = false;
    bool Separator2Used = false;
    QString Separator2;
    bool MergeConsecSep2 = false;
    bool Separator3Used = false;
    QString Separator3;
    bool MergeConsecSep3 = false;
    QString Terminator = QStringLiteral("\r\n");
    QString DefaultExtension = QStringLiteral("txt");
    QList<FieldDef> fields;
    int32_t SlotFieldIndex = -1;
    int32_t CheckSumType = 0;
};

} // namespace Tvl::Decode::Fmt
