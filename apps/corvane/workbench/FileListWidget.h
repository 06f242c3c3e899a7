#pragma once

#include <QTableWidget>
#include <QTimer>

#include <map>
#include <set>

class ProjectData;
class MbeFile;
struct CalCombi;

// The project's raw files with use, colour, course and speed and their sensors' data rates,
// the marks of the selected combination, and links to the sound velocity, set-up and
// trajectory. A change of the file choice is told 800 ms after the last click.
class FileListWidget : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int SelectionDelayMs = 800;

    explicit FileListWidget(QWidget *parent = nullptr);
    ~FileListWidget() override;

    // "12.3 Hz", rounded half away from zero.
    static QString rateText(double rate);
    // Red for 0, amber below the limit (compared after rounding), none at or above it.
    static QColor rateColour(double rate, double limit);
    // Pings per second per transducer of the file's set-up; 0 without two pings with beams.
    static double pingRate(const MbeFile &file);

signals:
    void onViewSVP();
    void onFileSelectionChanged();

public slots:
    void Redraw(ProjectData *project);
    void HighlightFiles(const CalCombi *pCombi);
    std::set<int> getSelectedFiles() const;
    void onViewXML();
    void onViewTrajectory();

private:
    // The rows of raw files, without the sound-velocity and trajectory rows below them.
    int fileRowCount() const;
    void setLinkCell(int row, int column, int span, const QString &text, const QString &tip,
        void (FileListWidget::*slot)());

    std::map<int32_t, std::set<int32_t>> m_highlight;
    QString m_setupPath;
    QString m_trajectoryPath;
    QTimer m_selectionTimer;
};
