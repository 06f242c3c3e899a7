#pragma once

#include <QGridLayout>
#include <QWidget>

namespace Tvl::Drelm {

// The grid of the editor's forms: spacing 6, margins 11.
inline QGridLayout *sbeFormGrid(QWidget *widget)
{
    auto *grid = new QGridLayout(widget);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    return grid;
}

} // namespace Tvl::Drelm
