#pragma once

#include "acquisition/widgets/OnlineWidget.h"

#include <QStringList>

class QGroupBox;

namespace Tvl::OrvixShared {
class OutputMessageTable;
}

// The online panel of a driver that sends to a port: an "Outputs" group, titled with the
// device's port once configured, around the table of the last lines sent.
class OutputPanel : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    ~OutputPanel() override;

    QGroupBox *group() const { return m_group; }
    Tvl::OrvixShared::OutputMessageTable *table() const { return m_table; }

protected:
    OutputPanel(const QStringList &columnTitles, QWidget *parent);

    // The display text of the device's port; UNKNOWN for a device not in the configuration.
    static QString portText(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int deviceId);

private:
    QGroupBox *m_group = nullptr;
    Tvl::OrvixShared::OutputMessageTable *m_table = nullptr;
};
