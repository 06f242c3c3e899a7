#pragma once

#include "acquisition/items/AlertStatusEntry.h"
#include "displays/alerts/AlertDisplaySettings.h"

#include <QDialog>
#include <QVector>

#include <map>

class QRadioButton;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// Chooses whether one alert display shows every alert or only the checked ones.
class DiaSetupAlertWidget : public QDialog
{
    Q_OBJECT

public:
    DiaSetupAlertWidget(const AlertDisplaySettings &settings,
        const QVector<Tvl::OrvixShared::AlertStatusEntry> &alerts,
        const std::map<int, QString> &typeNames, QWidget *parent = nullptr);
    ~DiaSetupAlertWidget() override;

    AlertDisplaySettings settings() const;

private:
    void updateEnabling();

    QRadioButton *m_showAll = nullptr;
    QRadioButton *m_showSelected = nullptr;
    Tvl::Widgets::QCheckComboBox *m_alerts = nullptr;
};
