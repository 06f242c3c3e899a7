#pragma once

// Estimated share (percent) of the survey that a reject would take, from area sizes in
// square metres, to warn before large rejections.
namespace RejectEstimate {

// Occupied partitions times their area, less a tenth for their empty cells.
double surveyArea(long long partitionCount, double partitionSize, double cellSize);
// 0 without a survey or for Outside with a perimeter limit; at most 100; negative when the
// area exceeds the survey.
int share(double chosenArea, double survey, bool inside, bool outsideLimited);
// Shares above a fifth ask first.
inline bool asks(int share)
{
    return share > 20;
}

} // namespace RejectEstimate
