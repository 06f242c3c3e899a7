#pragma once

#include "dialogs/AnalyzePaneBase.h"

// The page of a parameter that has no scan.
class AnalyzePaneDummy : public AnalyzePaneBase
{
    Q_OBJECT
public:
    AnalyzePaneDummy(ProjectData *project, int32_t parameterType, int32_t transducerId, QWidget *parent);
    ~AnalyzePaneDummy() override;
};
