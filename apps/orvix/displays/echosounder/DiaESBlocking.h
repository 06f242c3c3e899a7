#pragma once

#include "displays/pingresult/PingBlockingAddIn.h"

#include <QDialog>

#include <memory>

class QDoubleSpinBox;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::View {
class TvlProfilePlot;
}

namespace Display {

// Shows the blocking limits of every sounding system together on one small plot. Dragging
// only moves the drawing: nothing is sent and the configuration stays as it is.
class DiaESBlocking : public QDialog
{
    Q_OBJECT

public:
    explicit DiaESBlocking(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaESBlocking() override;

    const Blocking::PingBlockingAddIn &addIn() const { return m_addIn; }
    Blocking::PingBlockingAddIn &addIn() { return m_addIn; }
    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();

    Blocking::PingBlockingAddIn m_addIn;
    // The form; freed before the add-in, which the plot must then no longer own.
    std::unique_ptr<QWidget> m_form;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
};

} // namespace Display
