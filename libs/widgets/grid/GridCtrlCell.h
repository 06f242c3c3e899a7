#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <vector>

namespace Tvl::Widgets {

// What a grid cell holds and how it is edited; the codes are stored by callers.
enum GridCtrlCellKind : qint32
{
    ComboBox = 0,
    ColorComboBox = 2,
    Text = 10,
    Double = 11,
    Int = 12,
    Bool = 13,
};

// One typed cell of the grid control.
struct GridCtrlCell
{
    QIcon icon;
    qint32 kind = Text;
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    double step = 1.0;
    bool readOnly = false;
    bool hasBackground = false;
    // Negative: at most that many decimals, trailing zeros dropped, one kept.
    qint32 decimals = 2;
    bool allowTransparent = false;
    qint32 widthHint = 0;
    // Choice texts, or the false and true texts of a Bool cell.
    QStringList itemTexts;
    std::vector<QVariant> itemData;
    std::vector<QIcon> itemIcons;
    QColor background;
    QString toolTip;
    QVariant value;
    QVariant userData;
};

} // namespace Tvl::Widgets
