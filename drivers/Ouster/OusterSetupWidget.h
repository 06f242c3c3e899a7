#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace Tvl::Decode::Ouster {
class OusterSetup;
}

// The Ouster driver's settings: the sensor's JSON metadata, chosen as a file
// and kept whole in the driver settings for the decoder.
class OusterSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit OusterSetupWidget(QWidget *parent = nullptr);
    ~OusterSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // The settings then hold the file name and the JSON text alone.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QLineEdit *fileLine() const { return m_file; }
    QLabel *productLabel() const { return m_product; }
    QLabel *serialLabel() const { return m_serial; }
    QLabel *beamsLabel() const { return m_beams; }
    QPlainTextEdit *jsonView() const { return m_json; }
    QToolButton *browseButton() const { return m_browse; }

protected:
    // Empty when the user cancels.
    virtual QString chooseFile(const QString &caption, const QString &start, const QString &filter);
    virtual void showReadFailure();

private:
    void onBrowse();
    void show(const Tvl::Decode::Ouster::OusterSetup &setup);

    QLineEdit *m_file = nullptr;
    QToolButton *m_browse = nullptr;
    QLabel *m_product = nullptr;
    QLabel *m_serial = nullptr;
    QLabel *m_beams = nullptr;
    QPlainTextEdit *m_json = nullptr;
};
