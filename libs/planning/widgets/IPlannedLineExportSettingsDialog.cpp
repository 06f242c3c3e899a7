#include "planning/widgets/IPlannedLineExportSettingsDialog.h"

#include "planning/widgets/DiaExportLineMOOSBhv.h"

namespace Tvl::Planning {

IPlannedLineExportSettingsDialog::~IPlannedLineExportSettingsDialog() = default;

IPlannedLineExportSettingsDialog *createExportSettingsDialog(
    int formatId, const PlannedLineExportSettings &settings, QWidget *parent)
{
    if (formatId != 4)
        return nullptr;
    // Owned by its parent.
    auto *dialog = new DiaExportLineMOOSBhv(parent);
    dialog->setSettings(settings);
    return dialog;
}

} // namespace Tvl::Planning
