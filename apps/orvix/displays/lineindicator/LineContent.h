#pragma once

#include "displaybase/GuiMessage.h"
#include "displays/lineindicator/sLineIndicatorSettings.h"

#include <QImage>
#include <QSize>

namespace Display {

// What the line indicator asks its worker on every refresh tick.
class LineContentRequest : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 2; }

    sLineIndicatorSettings settings;
    QSize leftRightSize;
    QSize alongSize;
};

// The two finished pictures; read only once sent.
class LineContentReply : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 1; }

    QImage leftRightImage;
    QImage alongImage;
};

} // namespace Display
