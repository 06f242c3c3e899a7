#pragma once

#include "acquisition/items/RawDataStatus.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Tvl::Util {
class IUserPrompt;
}
class QCPGraph;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace Tvl::Platform {
class ISystemClock;
}
namespace Tvl::View {
class TvlProfilePlot;
}

// The operator's window onto the clock synchronisation: both clocks with their difference,
// the state, the corrections of the last three minutes and a log of time updates; it can set
// the system clock from the process clock. Modeless; closing only hides it.
class DiaClockSync : public QDialog
{
    Q_OBJECT

public:
    // Where the dialog reads its clocks and whom it asks; tests give their own.
    struct Environment
    {
        std::function<double()> processTime;
        std::function<double()> secondsSinceStartup;
        std::function<double()> systemTime;
        std::function<bool()> isAdmin;
    };

    DiaClockSync(Tvl::Platform::ISystemClock &systemClock,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt, QWidget *parent = nullptr);
    DiaClockSync(Tvl::Platform::ISystemClock &systemClock,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt, Environment environment,
        QWidget *parent = nullptr);
    ~DiaClockSync() override;

    void updateStatus(const Tvl::OrvixShared::RawDataStatus &status);
    int plotPointCount() const;

public slots:
    void onSyncWindowsClock();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildForm();
    void preparePlot();
    void addPlotPoint(double now, double correctionMs);
    void appendLog(const Tvl::OrvixShared::RawDataStatus &status);
    void saveState();

    Tvl::Platform::ISystemClock &m_systemClock;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    Environment m_environment;
    Tvl::OrvixShared::RawDataStatus m_last;
    bool m_isAdmin = false;

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_syncButton = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_utcTime = nullptr;
    QLabel *m_windowsTime = nullptr;
    QLabel *m_clockDiff = nullptr;
    QLabel *m_winClockSync = nullptr;
    QLabel *m_jitter = nullptr;
    QLabel *m_lastCorrection = nullptr;
    QLabel *m_age = nullptr;
    QLabel *m_plotUnused = nullptr;
    QLabel *m_logUnused = nullptr;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QCPGraph *m_curve = nullptr;
    QPlainTextEdit *m_log = nullptr;
};
