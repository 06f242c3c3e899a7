#pragma once

#include "modules/dredging/ObservationValue.h"
#include "modules/dredging/TimedObservation.h"

#include <QObject>
#include <QStringList>

#include <set>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Dredge {

class DredgingCore;
class IDredgingPointConsumer;

// Recomputes the dredge tools' points from recorded result files and the raw files beside
// them, and hands every tool update to a consumer.
class DredgingReplayer : public QObject
{
    Q_OBJECT

public:
    explicit DredgingReplayer(IDredgingPointConsumer *consumer, QObject *parent = nullptr);
    ~DredgingReplayer() override;

    // True when every file pair was replayed without error; false on a preparation error,
    // a cancel (no error texts) or any error of a pair.
    bool replayFiles(const QStringList &resultFiles, Util::IProgress *progress);
    const QStringList &errors() const { return m_errors; }

    // The observations not yet applied that lie before t, in time order; none when t goes
    // back. For tests and the replay itself.
    bool takeDueObservations(double t);
    const std::vector<ObservationValue> &dueValues() const { return m_dueValues; }
    void setObservations(std::vector<TimedObservation> observations);

private:
    bool prepare(const QStringList &resultFiles);
    void replayPair(const QString &rawFile, const QString &resultFile, Util::IProgress *progress);
    void readObservations(const QString &rawFile, const std::set<int> &deviceIds,
        const DredgingCore &core, Util::IProgress *progress);

    QStringList m_errors;
    QStringList m_rawFiles;
    QStringList m_resultFiles;
    IDredgingPointConsumer *m_consumer;
    std::vector<TimedObservation> m_observations;
    std::vector<ObservationValue> m_dueValues;
    double m_lastPositionTime = 0.0;
};

} // namespace Tvl::Dredge
