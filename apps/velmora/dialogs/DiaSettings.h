#pragma once

#include "math/CRSDef.h"
#include "settings/EditorSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The editor's survey configuration, section limits and plan-plot map service, edited on a
// copy of the settings that the window takes back as a whole.
class DiaSettings : public QDialog
{
    Q_OBJECT

public:
    DiaSettings(const EditorSettings &settings, const QString &startFolder,
        QWidget *parent = nullptr);
    ~DiaSettings() override;

    EditorSettings settings() const;

    void accept() override;
    void reject() override;

    void browse();

protected:
    virtual QString chooseConfigurationFile(const QString &startPath);

private:
    void fillControls();
    void storeGeometry();

    QString m_startFolder;
    Tvl::Math::CRSDef m_crs;
    EditorSettings m_settings;

    QLineEdit *m_edtConfigFile = nullptr;
    QLabel *m_lbCRSInfo = nullptr;
    QSpinBox *m_spMaxPointsPerSection = nullptr;
    QCheckBox *m_cbSplitOnPos = nullptr;
    QDoubleSpinBox *m_spMaxPosGap = nullptr;
    QComboBox *m_cmbMapService = nullptr;
};
