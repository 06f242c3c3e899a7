#pragma once

// The area a reject, reset or filter command works on.
enum EditArea
{
    EntireSurvey = 1,
    InspectionAreaEdit = 2,
    SelectedArea = 3,
    SelectedLine = 5
};
