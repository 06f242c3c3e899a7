#pragma once

#include <QString>

#include <cstdint>
#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

// Text of a dredging status code 0..7, "????" for others.
QString dredgeStatusToString(int32_t status);

struct DredgeStatusEntry
{
    int32_t inputValue = 0;
    int32_t status = 0;
    QString label;

    bool operator==(const DredgeStatusEntry &other) const
    {
        return inputValue == other.inputValue && status == other.status && label == other.label;
    }
};

// Turns a raw status value of the vessel into a dredging status and a label.
class DredgeStatusTranslation
{
public:
    void resetToDefaults();
    void clear();
    void setEntry(int32_t inputValue, int32_t status, const QString &label);
    bool hasStatus(int32_t status) const;

    QString getTypeName() const;
    void writeXml(QXmlStreamWriter &writer) const;
    // True when at least one entry was read.
    bool readXml(QXmlStreamReader &reader);

    bool operator==(const DredgeStatusTranslation &other) const;
    bool operator!=(const DredgeStatusTranslation &other) const { return !(*this == other); }

    QString unknownLabel;
    std::map<int32_t, DredgeStatusEntry> entries;
};

bool hasDredgeStatus(const DredgeStatusTranslation &translation, int32_t status);

} // namespace Tvl::SurveyConfig
