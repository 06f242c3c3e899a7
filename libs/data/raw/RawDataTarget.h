#pragma once

#include "data/IRawData.h"
#include "data/raw/TargetReports.h"

#include <vector>

namespace Tvl::Data {

// Reports of a target-tracking source such as AIS. Its time is that of its reports.
class RawDataTarget : public IRawData
{
public:
    RawDataTarget() = default;
    RawDataTarget(qint32 sourceId, qint32 slot);
    ~RawDataTarget() override;

    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    Source &getSource() override;
    const Source &getSource() const override;
    qint32 assignSystem(const RawDataRouting &routing) override;
    // Sets the time of every report.
    void setTimeTag(double seconds) override;
    // The reports carry the times; these have no effect.
    void setDecodedTime(double seconds) override;
    void clearDecodedTime() override;
    void setUseTimeTag(bool use) override;
    QStringList toStringList() const override;

    // Id of the last position report, else of the last static report, else 0.
    qint32 lastTargetId() const;

    qint32 targetSource() const { return m_targetSource; }
    void setTargetSource(qint32 source) { m_targetSource = source; }

    std::vector<TargetStatic> &staticReports() { return m_staticReports; }
    const std::vector<TargetStatic> &staticReports() const { return m_staticReports; }
    std::vector<TargetPosition> &positionReports() { return m_positionReports; }
    const std::vector<TargetPosition> &positionReports() const { return m_positionReports; }

private:
    Source m_source { 0, 0 };
    qint32 m_targetSource = 0;
    std::vector<TargetStatic> m_staticReports;
    std::vector<TargetPosition> m_positionReports;
};

} // namespace Tvl::Data
