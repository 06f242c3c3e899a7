/*
 * Gives the file list and the pair list their shared colours, and turns a combination's three line
 * pairs into the angles each file serves. Neither function keeps state that changes between calls.
 */
#include "workbench/LineColors.h"

#include "project/LinePair.h"

// The index wraps after 36, so file 36 gets the colour of file 0 again; a negative index also gets
// the first colour.
QColor lineColor(int fileIndex)
{
    static const QRgb palette[36] = {
        qRgb(255, 0, 0), qRgb(160, 32, 240), qRgb(0, 0, 255), qRgb(0, 255, 0),
        qRgb(0, 0, 128), qRgb(192, 192, 192), qRgb(233, 150, 122), qRgb(255, 255, 0),
        qRgb(0, 100, 0), qRgb(210, 105, 30), qRgb(255, 140, 0), qRgb(30, 144, 255),
        qRgb(148, 0, 211), qRgb(72, 61, 139), qRgb(34, 139, 34), qRgb(153, 50, 204),
        qRgb(190, 190, 190), qRgb(139, 0, 139), qRgb(189, 183, 107), qRgb(160, 82, 45),
        qRgb(255, 127, 80), qRgb(222, 184, 135), qRgb(138, 43, 226), qRgb(255, 228, 196),
        qRgb(240, 255, 255), qRgb(255, 0, 0), qRgb(250, 235, 215), qRgb(0, 0, 255),
        qRgb(128, 128, 0), qRgb(0, 255, 0), qRgb(75, 0, 130), qRgb(255, 255, 240),
        qRgb(173, 216, 230), qRgb(124, 252, 0), qRgb(248, 248, 255), qRgb(178, 34, 34),
    };
    return QColor(palette[(fileIndex < 0 ? 0 : fileIndex) % 36]);
}

std::map<int32_t, std::set<int32_t>> combinationFileUse(const CalCombi &combi)
{
    std::map<int32_t, std::set<int32_t>> use;
    const sLinePair *pairs[] = { &combi.rollPair, &combi.pitchPair, &combi.headingPair };
    for (const sLinePair *pair : pairs) {
        // The bare lookup creates an empty set, so every file of the combination is in the result,
        // even one whose pair type adds no angle.
        use[pair->nFileA];
        use[pair->nFileB];
    }
    for (const sLinePair *pair : pairs) {
        std::set<int32_t> angles;
        // The pair's type decides the angles, not its role in the combination. A file in a
        // PairRollPitch and a PairHeading pair ends with {1, 2, 3}.
        switch (pair->nType) {
        case PairTiltedPitch: angles = { 2 }; break;
        case PairRollPitch: angles = { 1, 2 }; break;
        case PairHeading: angles = { 3 }; break;
        case PairTiltedRoll: angles = { 1, 3 }; break;
        default: break;
        }
        for (int32_t file : { pair->nFileA, pair->nFileB })
            use[file].insert(angles.begin(), angles.end());
    }
    return use;
}
