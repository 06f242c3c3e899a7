#pragma once

#include "data/results/PingResult.h"
#include "decode/files/TvlHeaderSystems.h"
#include "math/CRSDef.h"
#include "math/StationedLine.h"

#include <QDialog>

#include <vector>

class QCustomPlot;
class QLineEdit;
class QPushButton;
class QTableWidget;

// One point file ping by ping: the pings with their time, position and place in the file,
// the beams of the selected ping, the systems and the planned line the file names. Reads
// through the result-file readers and never changes the file.
class DiaPointFileView : public QDialog
{
    Q_OBJECT

public:
    DiaPointFileView(const QString &pointFilePath, const Tvl::Math::CRSDef &projectCrs,
        QWidget *parent = nullptr);
    ~DiaPointFileView() override;

    static QString flagText(quint8 flags);
    const std::vector<Tvl::Data::PingResult> &pings() const { return m_pings; }
    QString systemsText() const;
    QString lineText() const;
    // The swath plot's abscissa of a point: its distance across the track, starboard
    // positive, from the transducer at (e0, n0) with the heading in degrees.
    static double acrossTrack(double e, double n, double e0, double n0, double headingDeg);

public slots:
    void OnStartReadingPoints();
    void OnPingSelect();
    void OnOpenPointsFile();
    void OnShowHeaderInfo();
    void OnShowLineInfo();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    // False with a message for the user when the file does not read.
    bool readFile(QString &problem);
    void fillPingTable();
    void fillBeamTable(const Tvl::Data::PingResult &ping);
    void fillOverviewPlot();
    void fillSwathPlot(const Tvl::Data::PingResult &ping);
    void storeGeometry();

    QString m_path;
    Tvl::Math::CRSDef m_crs;
    std::vector<Tvl::Data::PingResult> m_pings;
    Tvl::Decode::TvlHeaderSystems m_systems;
    Tvl::Math::StationedLine m_line;
    bool m_hasPlannedLine = false;

    QTableWidget *m_pingTable = nullptr;
    QTableWidget *m_beamTable = nullptr;
    QCustomPlot *m_overviewPlot = nullptr;
    QCustomPlot *m_swathPlot = nullptr;
    QLineEdit *m_pingInfo = nullptr;
    QLineEdit *m_position = nullptr;
    QPushButton *m_systemInfo = nullptr;
    QPushButton *m_lineInfo = nullptr;
};
