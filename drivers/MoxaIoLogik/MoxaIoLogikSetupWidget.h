#pragma once

#include "drivers/MoxaIoLogik/MoxaIoLogikSettings.h"

#include "acquisition/drivers/ISetupWidget.h"
#include "drivers/itemsource/ItemSourceTable.h"

#include <QWidget>

class QComboBox;
class QLabel;

// The module model, one output set-up per output channel, and the two rates.
class MoxaIoLogikSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    enum Column
    {
        ChannelColumn = 0,
        InputColumn = 1,
        MinimumColumn = 2,
        MaximumColumn = 3,
        InvertColumn = 4,
        ScaleColumn = 5,
        CMinusOColumn = 6
    };

    explicit MoxaIoLogikSetupWidget(QWidget *parent = nullptr);
    ~MoxaIoLogikSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    MoxaIoLogikSettings formSettings() const;
    // "Analog in:4 channels,Digital in:4 channels,..."; empty for an unknown model.
    static QString modelInfo(int modelNumber);

    QComboBox *modelBox() const { return m_model; }
    QComboBox *inputRateBox() const { return m_inputRate; }
    QComboBox *outputRateBox() const { return m_outputRate; }
    QLabel *modelInfoLabel() const { return m_modelInfo; }
    ItemSourceTable *table() const { return m_table; }

private:
    void fill(const MoxaIoLogikSettings &settings);
    void fillRow(int row, const MoxaChannelSetup &setup);
    MoxaChannelSetup rowSetup(int row) const;
    void onCellEdited(int row, int column);

    QComboBox *m_model;
    QLabel *m_modelInfo;
    ItemSourceTable *m_table;
    QComboBox *m_inputRate;
    QComboBox *m_outputRate;
};
