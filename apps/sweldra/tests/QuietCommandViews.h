#pragma once

#include "shell/commands/ISelectionViews.h"
#include "shell/commands/IValidationViews.h"

#include <QColor>
#include <QString>

// The window's part in the selection and validation commands, where a test has nothing to show.
class QuietSelectionViews : public ISelectionViews
{
public:
    void showSelection(const QString &, int, const QColor &) override { }
    void setClipFileId(int) override { }
    void selectedTrackChanged(int) override { }
    void menusChanged() override { }
};

class QuietValidationViews : public IValidationViews
{
public:
    void applyInspectionArea(const Tvl::Util::InspectionArea &) override { }
    void setMarkersChecked(bool) override { }
    void menusChanged() override { }
    void redetectShownHoles() override { }
};
