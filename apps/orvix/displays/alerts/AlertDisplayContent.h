#pragma once

#include "acquisition/items/AlertStatus.h"
#include "displaybase/GuiMessage.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <set>

// What the alert display asks its worker to draw.
struct AlertContentRequest : Tvl::OrvixShared::IGuiMessageContent
{
    int contentKind() const override { return 3; }
    bool showAll = true;
    std::set<int> selectedAlerts;
    QSize size;
    int lineHeight = 10;
    QColor backgroundColor;
};

// The drawn alert list.
struct AlertContentReply : Tvl::OrvixShared::IGuiMessageContent
{
    int contentKind() const override { return 1; }
    QImage image;
};

// The list of alerts, sent when it changes, for the display's set-up dialog.
struct AlertContentSettings : Tvl::OrvixShared::IGuiMessageContent
{
    int contentKind() const override { return 2; }
    std::map<int, QString> typeNames;
    Tvl::OrvixShared::AlertStatus status;
};
