/*
 * Puts a trajectory settings widget above OK and Cancel and carries its values between runs. The
 * constructor loads the last settings and window geometry from the DiaImport group, and both OK
 * and Cancel write them back before the base class ends the dialog. The widget holds the current
 * values; the dialog keeps no copy, so reads go to the widget.
 */
#include "dialogs/DiaImport.h"

#include "mbeproc/widgets/TrajectoryWidget.h"

#include <QDialogButtonBox>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaImport");
// Update mode, period and rate limit; a preset file shows without the rate limit.
constexpr int lastSettingsFeatures = 19;
constexpr int presetFileFeatures = 3;

} // namespace

DiaImport::DiaImport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaImport"));
    setWindowTitle(tr("Import Trajectory"));
    resize(609, 445);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_widget = new Tvl::ProcWidgets::TrajectoryWidget(this);
    layout->addWidget(m_widget);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaImport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaImport::reject);

    QSettings settings;
    settings.beginGroup(group);
    Tvl::MbeProc::TrajectorySettings last;
    last.load(settings);
    m_widget->setSettings(last, lastSettingsFeatures);
    // On a first run the stored array is empty, restoreGeometry() changes nothing and the size set
    // above stays.
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
}

DiaImport::~DiaImport() = default;

void DiaImport::setTrajectoryFile(const QString &path)
{
    // Starts from the widget's current settings so that only the file path changes and the
    // restored options stay.
    Tvl::MbeProc::TrajectorySettings settings = m_widget->getSettings();
    settings.file = path;
    m_widget->setSettings(settings, presetFileFeatures);
}

Tvl::MbeProc::TrajectorySettings DiaImport::trajectorySettings() const
{
    return m_widget->getSettings();
}

void DiaImport::saveSettings()
{
    QSettings settings;
    settings.beginGroup(group);
    m_widget->getSettings().save(settings);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

void DiaImport::accept()
{
    saveSettings();
    QDialog::accept();
}

void DiaImport::reject()
{
    saveSettings();
    QDialog::reject();
}
