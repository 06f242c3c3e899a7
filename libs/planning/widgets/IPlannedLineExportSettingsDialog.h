#pragma once

#include "planning/export/PlannedLineExportSettings.h"

#include <QObject>
#include <QVariantMap>

class QWidget;

namespace Tvl::Planning {

// A format's own settings dialog; the object is also a modal QDialog.
class IPlannedLineExportSettingsDialog
{
public:
    virtual ~IPlannedLineExportSettingsDialog();
    virtual void setSettings(const PlannedLineExportSettings &settings) = 0;
    virtual QVariantMap specificSettings() const = 0;
};

// Null unless the format has a dialog; else a child of parent with the settings shown.
IPlannedLineExportSettingsDialog *createExportSettingsDialog(
    int formatId, const PlannedLineExportSettings &settings, QWidget *parent);

} // namespace Tvl::Planning

Q_DECLARE_INTERFACE(
    Tvl::Planning::IPlannedLineExportSettingsDialog, "IPlannedLineExportSettingsDialog")
