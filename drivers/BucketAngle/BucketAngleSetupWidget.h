#pragma once

#include "BucketAngleSetup.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QSplitter;
class QTabWidget;
class widgetParams;

// The survey-configuration editor's page of a bucket-angle device: sensor and input, stick
// vehicle, shapes and the automatic flow-meter re-zeroing; refuses a grab whose cylinder
// triangle cannot close.
class BucketAngleSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    static constexpr int MaxShapes = 10;

    explicit BucketAngleSetupWidget(QWidget *parent = nullptr);
    ~BucketAngleSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    void validate(bool &bContinue) override;

    BucketAngleSetup readSettings() const;
    QString imagePath() const { return m_imagePath; }

public slots:
    // Reached by the editor's dialog by name.
    void checkForAccept(bool *bContinue);
    void updateShapeTabs();

protected:
    // A critical message box unless a test watches.
    virtual void showError(const QString &text);

private:
    void showSettings(const BucketAngleSetup &settings);
    int shapeCountOfForm() const;
    void updateVisibility();
    void updateImage();

    std::array<std::unique_ptr<widgetParams>, MaxShapes> m_editors;
    int m_deviceId = 0;
    QString m_imagePath;

    QSplitter *m_splitter = nullptr;
    QComboBox *m_sensorType = nullptr;
    QComboBox *m_observation = nullptr;
    QComboBox *m_parentVehicle = nullptr;
    QCheckBox *m_multipleShapes = nullptr;
    QSpinBox *m_shapeCount = nullptr;
    QLabel *m_shapeObsLabel = nullptr;
    QComboBox *m_shapeObs = nullptr;
    QGroupBox *m_flowGroup = nullptr;
    QCheckBox *m_flowMin = nullptr;
    QCheckBox *m_flowMax = nullptr;
    QDoubleSpinBox *m_threshold = nullptr;
    QSpinBox *m_steady = nullptr;
    QSpinBox *m_fluctuation = nullptr;
    QLabel *m_notUsed = nullptr;
    QTabWidget *m_shapeTabs = nullptr;
    QLabel *m_image = nullptr;
};
