#pragma once

#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a multibeam system: name, state, latency, manufacturer and model, backscatter
// source and each head's locations and mounting angles. Works on a copy of the system that
// storeItem hands back whole; a head whose controls were not edited comes back as loaded.
class widgetMultibeam : public widgetBase
{
    Q_OBJECT

public:
    widgetMultibeam(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetMultibeam() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemMultibeam; }
    int getSystemKind() override { return SurveyConfig::SystemKindMultibeam; }
    QString pageTitle() override;

    // The model list of a manufacturer; device mode leaves out the models of two or three
    // heads. Never holds the aligned models, which are picked with the aligned check box.
    static QList<int32_t> modelsOf(int32_t manufacturer, bool deviceMode);
    static QString modelText(int32_t model);
    static int32_t defaultModel(int32_t manufacturer, int headCount, bool combined);

public slots:
    void onWidgetChanged(QWidget *widget) override;
    void onManufacturerChange();
    void onModelChange();
    void onHeadChange(bool bToggled);
    void onModelInfo();
    void onAlignedChanged();
    void onMountingAnglesCopy();
    void onMountingAnglesPaste();

private:
    // What the head controls showed when a head was put on them.
    struct ShownHead
    {
        int head = -1;
        SurveyConfig::sMountingAngles tx;
        SurveyConfig::sMountingAngles rx;
        int txOffset = 0;
        int rxOffset = 0;
        bool aligned = false;
    };

    bool deviceMode() const { return (m_pageFlags & EditorDevices) != 0; }
    void updateControls();
    void storeMountingAngles(int head);
    int selectedHead() const;
    void fillModels(QComboBox *combo, int32_t manufacturer, int32_t model);
    void fillBackscatterSources();
    void updatePasteButton();
    ShownHead shownControls(int head) const;

    SurveyConfig::SystemMultibeam m_system;
    QList<SurveyConfig::BackscatterSource> m_backscatterSources;
    QList<int32_t> m_slots;
    ShownHead m_shown;
    // The stored source that no driver entry matches stays until an entry is picked.
    bool m_backscatterPicked = false;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbManufacturer = nullptr;
    QComboBox *m_cmbModel = nullptr;
    QToolButton *m_btnInfo = nullptr;
    QLabel *m_lbBackscatter = nullptr;
    QComboBox *m_cmbBackscatter = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QCheckBox *m_cbAlignedTxRx = nullptr;
    QLabel *m_lbTransducer = nullptr;
    QRadioButton *m_rbHead1 = nullptr;
    QRadioButton *m_rbHead2 = nullptr;
    QRadioButton *m_rbHead3 = nullptr;
    QLabel *m_lbTxOffsetLocation = nullptr;
    QComboBox *m_cmbLocationTx = nullptr;
    QLabel *m_lbTxRoll = nullptr;
    QLabel *m_lbTxPitch = nullptr;
    QLabel *m_lbTxHeading = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spRollTx = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPitchTx = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spHeadingTx = nullptr;
    QLabel *m_lbLocationRx = nullptr;
    QComboBox *m_cmbLocationRx = nullptr;
    QList<QWidget *> m_rxAngleRows;
    Widgets::QDoubleSpinBoxEx *m_spRollRx = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPitchRx = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spHeadingRx = nullptr;
    QToolButton *m_btnCopyMountingAngles = nullptr;
    QToolButton *m_btnPasteMountingAngles = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
