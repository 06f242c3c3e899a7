#pragma once

#include "processing/IExporter.h"
#include "processing/MbeFile.h"

#include "mbeproc/MbeProcSettings.h"
#include "data/traject/ITrajectoryIO.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace Tvl::Traject {
class Trajectory;
} // namespace Tvl::Traject

namespace Tvl::MbeProc {

// One raw-processing session: the settings and raw files, then the files one after another
// into pings that the exporters write.
class Processor
{
public:
    enum eResult { AllFiles = 1, Cancelled = 2 };

    Processor(const MbeProcSettings &settings, const QStringList &rawFiles);
    Processor(const MbeProcSettings &settings, const QString &rawFile);

    Processor(const Processor &) = delete;
    Processor &operator=(const Processor &) = delete;

    void setInput(const MbeProcSettings &settings, const QStringList &rawFiles);
    void addExporter(std::shared_ptr<IExporter> exporter);
    void addDefaultExporter();
    eResult execute(Util::IProgress &progress);

    QString stepText(const QString &step) const;
    QString blockText(const QString &step, int block, int blocks) const;

    const std::vector<std::shared_ptr<IExporter>> &exporters() const { return m_exporters; }
    // False without a trajectory file that opened.
    bool readTrajectory(Util::IProgress &progress);
    // 0 when the trajectory gives no positions, or no motion.
    int positionSlotId() const { return m_positionSlotId; }
    int motionSlotId() const { return m_motionSlotId; }
    const std::vector<std::unique_ptr<MbeFile>> &files() const { return m_files; }
    // One line per file whose records held pings that could not be decoded, and per file
    // (raw or trajectory) that changed while it was read.
    const QStringList &warnings() const { return m_warnings; }
    // The trajectory's records from 1 s before the file's first item to 1 s after its last.
    void mergeTrajectory(MbeFile &file) const;

private:
    // True when the user cancelled; the session then stops.
    bool processFile(Util::IProgress &progress, MbeFile &file);
    bool readFile(Util::IProgress &progress, MbeFile &file, int step, int steps);
    void computeBlocks(Util::IProgress &progress, MbeFile &file, int step, int steps);
    void checkSoundVelocity(MbeFile &file);
    void initTrajectory(SurveyConfig::SurveyConfiguration &configuration);
    void logSettings() const;
    void useCores() const;

    QString m_currentFileName;
    QStringList m_warnings;
    std::vector<std::unique_ptr<MbeFile>> m_files;
    MbeProcSettings m_settings;
    std::vector<std::shared_ptr<IExporter>> m_exporters;
    std::shared_ptr<Traject::Trajectory> m_trajectory;
    Traject::ITrajectoryIO_Ptr m_trajectoryReader;
    int m_positionSlotId = 0;
    int m_motionSlotId = 0;
};

} // namespace Tvl::MbeProc
