#pragma once

#include "mbeproc/TrajectorySettings.h"

#include <QDialog>

namespace Tvl::ProcWidgets {
class TrajectoryWidget;
}

// Describes a trajectory file of another format to import: file, format and its reading
// options, reference time and extra transform. The last settings are kept.
class DiaImport : public QDialog
{
    Q_OBJECT

public:
    explicit DiaImport(QWidget *parent = nullptr);
    ~DiaImport() override;

    void setTrajectoryFile(const QString &path);
    Tvl::MbeProc::TrajectorySettings trajectorySettings() const;
    Tvl::ProcWidgets::TrajectoryWidget *trajectoryWidget() const { return m_widget; }

    void accept() override;
    void reject() override;

private:
    void saveSettings();

    Tvl::ProcWidgets::TrajectoryWidget *m_widget = nullptr;
};
