#pragma once

#include <QCheckBox>
#include <QCoreApplication>

// Pieces that every scanner's set-up page shows alike.
namespace ScannerSetupParts {

// The choice of PPS time tagging, on by default.
inline QCheckBox *usePpsBox(QWidget *parent)
{
    auto *box
        = new QCheckBox(QCoreApplication::translate("ScannerSetup", "Use PPS Timing"), parent);
    box->setObjectName(QStringLiteral("cbUsePPS"));
    box->setToolTip(QCoreApplication::translate("ScannerSetup",
        "For absolute time tagging laser data select this option, make sure scanner is connect "
        "to serial port and PPS pulse."));
    box->setChecked(true);
    return box;
}

} // namespace ScannerSetupParts
