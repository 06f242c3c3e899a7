#pragma once

#include "drivers/GenericCombiner/GenericCombinerSettings.h"

#include "acquisition/drivers/ISetupWidget.h"
#include "drivers/itemsource/ItemSourceTable.h"

#include <QWidget>

class QComboBox;
class QLabel;

// The combined system set up row by row: where each observation comes from, and the trigger.
class GenericCombinerSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    enum Column
    {
        ObservationColumn = 0,
        SourceColumn = 1,
        ManualColumn = 2,
        ScaleColumn = 3,
        CMinusOColumn = 4
    };

    explicit GenericCombinerSetupWidget(QWidget *parent = nullptr);
    ~GenericCombinerSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    GenericCombinerSettings formSettings() const;

    QComboBox *systemTypeBox() const { return m_systemType; }
    QComboBox *triggerBox() const { return m_trigger; }
    QComboBox *frequencyBox() const { return m_frequency; }
    QLabel *frequencyLabel() const { return m_frequencyLabel; }
    ItemSourceTable *table() const { return m_table; }

private:
    void fill(const GenericCombinerSettings &settings);
    void fillRow(int row, int obsType, const CombinedObservation &entry);
    CombinedObservation rowEntry(int row) const;
    void refillTrigger();
    void updateFrequency();
    void onSystemTypeChanged();
    void onCellEdited(int row, int column);

    QComboBox *m_systemType;
    ItemSourceTable *m_table;
    QComboBox *m_trigger;
    QLabel *m_frequencyLabel;
    QComboBox *m_frequency;
};
