#pragma once

#include <QString>

#include <cstdint>
#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

// Text of a dredging status code 0..7, "????" for others.
QString dredgeStatusToString(int32_t status);
// Dumping and both rainbowing statuses put material out of the hopper.
bool isDischargeStatus(int32_t status);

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
    const DredgeStatusEntry *findEntry(int32_t inputValue) const;
    // The entry of the lowest input value with that status.
    const DredgeStatusEntry *findEntryByStatus(int32_t status) const;
    // 0 ("Unknown") for an input value without entry.
    int32_t getStatusForInput(int32_t inputValue) const;
    bool isDredging(int32_t inputValue) const;
    QString getLabelForInput(int32_t inputValue) const;
    QString getLabelForStatus(int32_t status) const;

    QString getTypeName() const;
    void writeXml(QXmlStreamWriter &writer) const;
    // True when at least one entry was read.
    bool readXml(QXmlStreamReader &reader);
    // The element alone, without document header or indentation.
    QString toXmlString() const;
    // Leaves this translation as it was unless the text reads (at least one entry).
    bool fromXmlString(const QString &text);

    bool operator==(const DredgeStatusTranslation &other) const;
    bool operator!=(const DredgeStatusTranslation &other) const { return !(*this == other); }

    QString unknownLabel;
    std::map<int32_t, DredgeStatusEntry> entries;
};

bool hasDredgeStatus(const DredgeStatusTranslation &translation, int32_t status);

} // namespace Tvl::SurveyConfig
