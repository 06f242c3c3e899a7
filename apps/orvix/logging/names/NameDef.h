#pragma once

#include "logging/names/NameContext.h"
#include "logging/names/NameDefField.h"

#include <QList>
#include <QString>

namespace LogFileNameFormat {

// How the name of a recorded file is built: fields joined by a separator, times in UTC or
// local time, and an optional split-number suffix. Kept in the settings as one text.
// A copy shares the field objects.
class NameDef
{
public:
    NameDef();
    explicit NameDef(const QString &settingsText);
    virtual ~NameDef();

    void clear();
    // At least one field and a description.
    bool isValid() const;
    // Appends a clone of the field.
    void addField(const NameDefField &field);

    QString toSettingsString() const;
    // Returns whether at least one field and a description were read; what was read is kept
    // either way.
    bool fromSettingsString(const QString &text);

    // The name without extension.
    QString makeFileName(const NameContext &context, unsigned int splitNumber) const;
    // Indices 0 to 6; others change nothing.
    void setPredefined(int index);
    // Whether two files of one recording made at a split get different names.
    bool isUniqueWhenSplit(bool sequenceAdvancesOnSplit) const;

    // Same members and fields of the same kinds with the same formats.
    bool operator==(const NameDef &other) const;
    bool operator!=(const NameDef &other) const { return !(*this == other); }

    static NameDef allFieldKinds();
    static QString defaultSettingsString();

    QList<NameDefField_Ptr> fields;
    QString description;
    QString separator;
    bool userDef = false;
    bool useUTC = true;
    bool addSplitNumberSuffix = true;
};

// A new field of that kind with its default format; unknown kinds (and 6) give user text.
NameDefField_Ptr createField(int kind);
// The predefined definitions 1, 2, 3, 4, 6, and 5 (the user-defined one) when asked.
QList<NameDef> predefinedDefinitions(bool includeUserDefined);

} // namespace LogFileNameFormat
