#pragma once

#include "drivers/ManualInput/ManualInputSettings.h"

#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/ObservationDef.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The table in which the operator types or picks the manual values online; the
// whole set goes to the worker after each change, or on Apply.
class ManualInputOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    // Cell roles of a typed value.
    static constexpr int TypeRole = Qt::UserRole;
    static constexpr int NumericRole = Qt::UserRole + 1;
    static constexpr int AcceptedTextRole = Qt::UserRole + 2;

    explicit ManualInputOnlineWidget(QWidget *parent = nullptr);
    ~ManualInputOnlineWidget() override;

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    // Degrees (positions included) keep 8 decimals, everything else 2.
    static int decimalsOf(qint32 obsType);

    QTableWidget *table() const { return m_table; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *applyButton() const { return m_apply; }
    const ManualInputSettings &settings() const { return m_settings; }
    const QList<Tvl::SurveyConfig::ObservationDef> &items() const { return m_items; }

private:
    void rebuildTable();
    void sendValues();
    void changed();
    void follow(int index);
    void cellEdited(QTableWidgetItem *item);
    bool rowUsesSelection(int row) const;
    const ManualInputSettings::ValueList &rowList(int row) const;
    QComboBox *selectionFor(int row, qint32 obsType, const QString &valueText);

    QTableWidget *m_table;
    QLabel *m_status;
    QPushButton *m_apply;
    QList<Tvl::SurveyConfig::ObservationDef> m_items;
    ManualInputSettings m_settings;
    int m_deviceId = 0;
    bool m_gridCoordinates = true;
};
