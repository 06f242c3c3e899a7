#pragma once

#include "project/CalibrationResult.h"
#include "report/ReportOptions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class ProjectData;
class QTextCursor;
class QTextTable;

namespace Tvl::View {
class ReportDocument;
} // namespace Tvl::View

// The calibration report of a project: a rich-text document of section tables printed as an
// A4 PDF, and the tab-separated text lines of those tables for the text report.
class ReportGenerator
{
public:
    explicit ReportGenerator(ProjectData &project, const QDateTime &reportTime = QDateTime::currentDateTime());
    ~ReportGenerator();
    ReportGenerator(const ReportGenerator &) = delete;
    ReportGenerator &operator=(const ReportGenerator &) = delete;

    // Builds the whole document and its lines; call once.
    bool createReport();
    bool printToPdf(const QString &path);
    const QStringList &lines() const;
    QString titleText() const;

    // "Report_yyyy-MM-dd-hhmmss", then "_" and the project name when there is one.
    static QString reportFileName(const QString &projectName, const QDateTime &time);

    // In report order; empty when nothing needs a warning.
    QStringList collectWarnings() const;

    // The first entry with the combination index, valid or not; null without one.
    static const sCalibrationResult *resultOf(const std::vector<sCalibrationResult> &list, int index);
    // The standard deviations of every entry's angles, held in the angle fields.
    static sCalibrationResult spreadOf(const std::vector<sCalibrationResult> &list);
    // Empty when the rate, brought to one decimal, reaches the threshold.
    static QString updateRateWarning(
        const QString &prefix, const QString &what, const QString &missing, double rate, double threshold);

    ReportOptions options;

private:
    void insertTitle(QTextCursor &cursor);
    QTextTable *beginTable(QTextCursor &cursor, int rows, const QVector<int> &widths, const QString &title);
    void finishTable(QTextCursor &cursor, QTextTable *table);
    void addProjectHeader(QTextCursor &cursor);
    void addRawFiles(QTextCursor &cursor);
    void addTrajectory(QTextCursor &cursor);
    void addOffsets(QTextCursor &cursor);
    void addComputationSettings(QTextCursor &cursor);
    void addSoundVelocity(QTextCursor &cursor);
    void addMotionAlignment(QTextCursor &cursor);
    void addDataGates(QTextCursor &cursor);
    void addAdjustments(QTextCursor &cursor);
    void addCalibrationArea(QTextCursor &cursor);
    void addDataPairing(QTextCursor &cursor);
    void addResults(QTextCursor &cursor);
    void addSignConvention(QTextCursor &cursor);
    void addAccuracy(QTextCursor &cursor);
    void addWarnings(QTextCursor &cursor);
    void addScreenshots(QTextCursor &cursor);
    QString systemName(int32_t id) const;

    ProjectData &m_project;
    QDateTime m_time;
    std::unique_ptr<Tvl::View::ReportDocument> m_document;
};
