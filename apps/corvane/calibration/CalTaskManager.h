#pragma once

#include "calibration/CalTask.h"
#include "project/CalibrationResult.h"

#include "math/RotationDef.h"
#include "util/LineLogFile.h"

#include <QObject>

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

class ProjectData;
struct CalCombi;

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// The search state of one combination.
struct sCombiState
{
    CalCombi *combination = nullptr;
    int32_t currentParameter = 1;
    Tvl::Math::sRotationDef angles;
    // Pitch, roll, heading, reserved.
    std::array<double, 4> spread {};
    std::array<double, 4> quality {};
    int32_t combinationIndex = 0;
    int32_t transducerId = 0;

    void setupTasks(std::vector<std::unique_ptr<CalTask>> &tasks, int32_t parameter, double step);
    void prepareTasks(const ProjectData &project, std::vector<std::unique_ptr<CalTask>> &tasks) const;
};

// Finds the mounting angles of one transducer: per combination, roll, pitch and heading in
// turn, twelve candidates at a time on the global pool, the step narrowing from 1 degree.
// Lives in the GUI thread; its signals are emitted there.
class CalTaskManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int TaskCount = 12;

    using CalculatorFactory = std::function<std::shared_ptr<IPairQualityCalculator>()>;

    // Without a factory each task gets the project's calculator.
    CalTaskManager(ProjectData &project, int32_t transducerId, CalculatorFactory factory = {});
    // One pair and one angle, once.
    CalTaskManager(ProjectData &project, int32_t transducerId, int32_t parameter, int32_t fileA,
        int32_t fileB);
    ~CalTaskManager() override;

    // The log "LastCalibrationValues<id>.txt" in the project folder.
    void writeLastCalibrationValues();
    // Empty when every line of the log reached it; otherwise the file, the reason and the count
    // of lines lost.
    QString logFailure() const;
    // False when cancelled.
    bool runCalibration(Tvl::Util::IProgress &progress);

    const std::vector<sCalibrationResult> &results() const { return m_results; }
    const std::vector<sCombiState> &states() const { return m_states; }
    std::vector<sCombiState> &states() { return m_states; }
    const Tvl::Math::sRotationDef &startAngles() const { return m_startAngles; }
    sCalibrationResult meanResult(bool finished) const;

    // Step sizes of a parameter at iteration j of n.
    static std::vector<double> stepList(int32_t parameter, int iteration, int iterations,
        double resolution);
    // 0 no task with data, 1 best at the low edge, 2 at the high edge, 3 inside.
    int pickBest(sCombiState &state);

signals:
    void onCombiFinished(sCalibrationResult update);
    void onCalibrationStarted(int nTransducerID, int nCombiCount, int nIterationCount);
    void onCalibrationFinished(sCalibrationResult meanValues);

private:
    // False when cancelled.
    bool combinationStep(int i, int j, Tvl::Util::IProgress &progress);
    void log(const QString &line);

    ProjectData &m_project;
    std::vector<sCombiState> m_states;
    std::vector<sCalibrationResult> m_results;
    std::vector<std::unique_ptr<CalTask>> m_tasks;
    int m_iterationCount = 3;
    int32_t m_transducerId = 0;
    Tvl::Math::sRotationDef m_startAngles;
    std::vector<int32_t> m_parameters { 1, 2, 3 };
    Tvl::Util::LineLogFile m_log { QStringLiteral("Calibration log") };
};
