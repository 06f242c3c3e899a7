#pragma once

#include <QDialog>

class QTabWidget;

namespace Tvl::Traject {
class Trajectory;
}
namespace Tvl::Widgets {
class GridCtrl;
}

// Every position and attitude record of the trajectory as text, with its edit status. It
// only reads the trajectory and fills once, shortly after it shows.
class DiaRecordViewer : public QDialog
{
    Q_OBJECT

public:
    // More records than this are filled under a cancellable progress display.
    static constexpr int ProgressThreshold = 2000;

    DiaRecordViewer(const Tvl::Traject::Trajectory &trajectory, QWidget *parent = nullptr);
    ~DiaRecordViewer() override;

    void fillTables();

    Tvl::Widgets::GridCtrl *positionTable() const { return m_tablePos; }
    Tvl::Widgets::GridCtrl *motionTable() const { return m_tableMot; }
    QTabWidget *tabs() const { return m_tabs; }

    // Every way of closing ends here, so the page and geometry are kept also for Close.
    void done(int result) override;

private:
    void saveSettings();

    const Tvl::Traject::Trajectory &m_trajectory;
    // The progress display runs events: a second fill must not start inside the first.
    bool m_filling = false;
    QTabWidget *m_tabs = nullptr;
    Tvl::Widgets::GridCtrl *m_tablePos = nullptr;
    Tvl::Widgets::GridCtrl *m_tableMot = nullptr;
};
