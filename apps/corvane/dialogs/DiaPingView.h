#pragma once

#include <QDialog>

class ProjectData;
class QComboBox;
class QTableWidget;

namespace Tvl::MbeCalc {
struct PingRecord;
} // namespace Tvl::MbeCalc

namespace Tvl::View {
class TvlProfilePlot;
} // namespace Tvl::View

// Single pings of the project seen from above and from behind, beam by beam in a table; the
// other head's ping of the same instant beside it. Only reads the project.
class DiaPingView : public QDialog
{
    Q_OBJECT
public:
    explicit DiaPingView(ProjectData *project, QWidget *parent = nullptr);
    ~DiaPingView() override;

    void showPing(int fileIndex, int pingIndex);
    const Tvl::MbeCalc::PingRecord *firstPing() const { return m_first; }
    const Tvl::MbeCalc::PingRecord *secondPing() const { return m_second; }

private slots:
    void onChangeFileCombo();
    void onChangePingCombo();

private:
    void fillFileCombo();
    void fillPingCombo(int fileIndex);
    void drawPlots();
    void plotPing(const Tvl::MbeCalc::PingRecord &ping, Tvl::View::TvlProfilePlot *plot, bool aft);
    void fillBeamTable(const Tvl::MbeCalc::PingRecord *ping, QTableWidget *table);
    int transducerIndexOf(const Tvl::MbeCalc::PingRecord &ping) const;

    ProjectData *m_project = nullptr;
    const Tvl::MbeCalc::PingRecord *m_first = nullptr;
    const Tvl::MbeCalc::PingRecord *m_second = nullptr;
    QComboBox *m_files = nullptr;
    QComboBox *m_pings = nullptr;
    Tvl::View::TvlProfilePlot *m_top = nullptr;
    Tvl::View::TvlProfilePlot *m_aft = nullptr;
    QTableWidget *m_table = nullptr;
    QTableWidget *m_table2 = nullptr;
};
