/*
 * Fills a combo box with translated colour mode names, storing each mode's code as item data.
 */
#include "view3d/scene/ColorModeList.h"

#include <QComboBox>
#include <QCoreApplication>

namespace Tvl::VTKWidgets {

void fillColorModeComboBox(
    QComboBox *box, bool withFileId, bool withHorizontalDistance, int currentMode)
{
    if (box == nullptr)
        return;
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("Tvl::VTKWidgets::ColorModeList", text);
    };
    box->clear();
    box->addItem(tr("Height"), 0);
    if (withFileId)
        box->addItem(tr("File ID"), 2);
    box->addItem(tr("System ID"), 7);
    if (withHorizontalDistance)
        box->addItem(tr("Hor. Distance"), 1);
    box->addItem(tr("Intensity"), 3);
    box->addItem(tr("Quality"), 4);
    box->addItem(tr("Classification"), 6);
    box->addItem(tr("Original Color"), 5);
    // The search goes by code because optional entries shift the rows: code 3 is in row 2 without
    // them and in row 4 with both.
    const int index = box->findData(currentMode);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace Tvl::VTKWidgets
