#pragma once

#include "math/CRSDef.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace Tvl::AppUtil {
class ProgressEmitter;
}
namespace Tvl::GDALWrapper {
class GeoTransform;
}
namespace Tvl::Util {
class FileReplacement;
}

namespace Tvl::TvlGeo {

// Converts whole point files, text or own result files, from one CRS of the pair to the other.
// Inputs stay untouched: each gets a converted copy.
class DiaConvertFiles : public QDialog
{
    Q_OBJECT

public:
    DiaConvertFiles(const Math::CRSDef &crs1, const Math::CRSDef &crs2, QWidget *parent = nullptr);
    ~DiaConvertFiles() override;

    void selectFiles();
    void selectOutputFolder();
    void accept() override;
    void reject() override;

    // Errors of the run, -1 when cancelled.
    int convertAll();

private:
    // (index of the current file, file count)
    using ProgressState = std::pair<int, int>;

    void buildForm();
    void loadSettings();
    void saveSettings() const;
    void setControlsEnabled(bool enabled);
    QString outputPath(const QString &input, const QString &extension) const;
    bool transformPoint(GDALWrapper::GeoTransform &transform, double &x, double &y, double &z) const;
    // Written back only when the transform succeeds.
    bool transformInPlace(GDALWrapper::GeoTransform &transform, double &x, double &y, double &z) const;
    int convertAsciiFile(
        const QString &input, GDALWrapper::GeoTransform &transform, const ProgressState &state);
    int convertResultFile(
        const QString &input, GDALWrapper::GeoTransform &transform, const ProgressState &state);
    bool reportProgress(const ProgressState &state, int filePercent);
    // Names the output in the run's failures; one error.
    int writeFailed(const QString &output, const QString &reason);
    // The errors, and one more when the output could not be written whole.
    int finishOutput(Util::FileReplacement &output, int errors);

    const Math::CRSDef &m_crs1;
    const Math::CRSDef &m_crs2;
    QString m_lastFolder;
    std::unique_ptr<AppUtil::ProgressEmitter> m_progress;
    int m_fileCount = 0;
    bool m_targetGeographic = false;
    bool m_keepHeights = false;
    // "output: reason" for each output of the run that could not be written.
    QStringList m_writeFailures;

    QRadioButton *m_rbDatum1 = nullptr;
    QRadioButton *m_rbDatum2 = nullptr;
    QListWidget *m_lstFiles = nullptr;
    QPushButton *m_btnSelect = nullptr;
    QSpinBox *m_spColumnX = nullptr;
    QSpinBox *m_spColumnY = nullptr;
    QSpinBox *m_spColumnZ = nullptr;
    QCheckBox *m_cbReplace = nullptr;
    QComboBox *m_cmbMode = nullptr;
    QLineEdit *m_edtOutputFolder = nullptr;
    QPushButton *m_btnBrowse = nullptr;
    QLineEdit *m_edtSuffix = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace Tvl::TvlGeo
