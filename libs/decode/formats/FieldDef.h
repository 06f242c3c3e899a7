#pragma once

#include "decode/formats/TranslateTable.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace Tvl::Decode::Fmt {

// One field of an ASCII record: the item id it carries and how its value becomes text.
class FieldDef
{
public:
    FieldDef() = default;
    explicit FieldDef(int32_t itemId);
    FieldDef(int32_t itemId, const QString &formatString);
    FieldDef(int32_t itemId, const QString &formatString, const QString &description);
    FieldDef(const QString &description, const QString &formatString, int32_t itemId,
        int32_t startPosition, int32_t length);

    bool operator==(const FieldDef &other) const;
    bool operator!=(const FieldDef &other) const;

    // A new data type also brings its default format string.
    void setFieldType(int32_t itemId);
    void resetFormatString();
    bool isNumeric() const;
    // The reading choice that lists FormatString; the format string itself when none does.
    QString formatStringLabel() const;
    void reset();

    // Keys carry the suffix "-" + number.
    void toSettingsMap(QVariantMap &map, const QString &prefix, int32_t number) const;
    bool fromSettingsMap(const QVariantMap &map, const QString &prefix, int32_t number);

    int32_t StartPosition = 0;
    int32_t Length = 0;
    int32_t FieldType = 0;
    int32_t DataType = 0;
    TranslateTable translateTable;
    int32_t FieldOption = 0;
    QString FormatString;
    QString Description;
    double CmO = 0.0;
    double ScaleFactor = 1.0;
};

} // namespace Tvl::Decode::Fmt
