#pragma once

#include "surveyconfig/svp/SvpProfile.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace Tvl::Platform {
class IUrlOpener;
} // namespace Tvl::Platform

namespace Tvl::View {
class TvlProfilePlot;
} // namespace Tvl::View

// The project's sound-velocity profile in a table and a plot beside the profile the
// calibration computes with after the manual offset, which can be exported as text.
class SoundVeloWidget : public QWidget
{
    Q_OBJECT
public:
    // How the export asks for its file (caption, start, filter) and shows its messages; tests
    // answer them here.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;
    using Messenger = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon, const QString &, QMessageBox::StandardButtons)>;

    SoundVeloWidget(const Tvl::SurveyConfig::SvpProfile &profile, const QString &source, double svpOffset,
        double limitDepth, QWidget *parent = nullptr);
    ~SoundVeloWidget() override;

    void exportAdjusted();
    const Tvl::SurveyConfig::SvpProfile &adjustedProfile() const { return m_adjusted; }
    // The export's proposed file: beside the source, "_Adjusted.txt" after its base name.
    QString suggestedExportPath() const;

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setMessenger(Messenger messenger) { m_message = std::move(messenger); }
    void setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener);

private:
    void fillTable();
    void drawPlot();

    const Tvl::SurveyConfig::SvpProfile &m_profile;
    Tvl::SurveyConfig::SvpProfile m_adjusted;
    QString m_source;
    double m_offset = 0.0;
    FileChooser m_chooseFile;
    Messenger m_message;
    std::shared_ptr<Tvl::Platform::IUrlOpener> m_opener;
    QTableWidget *m_table = nullptr;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QLineEdit *m_info = nullptr;
};
