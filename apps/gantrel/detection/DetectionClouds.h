#pragma once

#include "detection/BlockTransform.h"
#include "detection/CloudPoint.h"
#include "detection/IFitEvaluator.h"

#include <memory>
#include <optional>

namespace Tvl::Gantrel {

// The clouds of one detection: the survey as read (or as clipped), its
// pre-gridded copy with a nearest-neighbour tree, the block's reference cloud
// in its own frame and the block placed in the survey.
//
// The survey and the placed block are kept in floats relative to the survey's
// origin; positions and placements go in and come out in survey coordinates,
// the origin taken off and put back in double.
class DetectionClouds : public IFitEvaluator
{
public:
    DetectionClouds();
    ~DetectionClouds() override;
    DetectionClouds(const DetectionClouds &) = delete;
    DetectionClouds &operator=(const DetectionClouds &) = delete;

    void setSurvey(const SurveyPointList &points, const Math::Point3D &origin = {});
    bool hasSurvey() const;
    const Math::Point3D &origin() const { return m_origin; }
    // The gridded copy and its tree follow the survey; the cell size in metres.
    void preGrid(bool gridOn, double cellSize);
    bool hasGridded() const;

    void setReference(const PointList &points);
    bool hasReference() const;
    void placeBlock(const BlockTransform::Matrix &matrix);
    void clearBlock();

    SurveyPointList surveyPoints() const;
    SurveyPointList griddedPoints() const;
    PointList referencePoints() const;
    SurveyPointList blockPoints() const;
    size_t surveySize() const;
    size_t griddedSize() const;
    size_t referenceSize() const;
    size_t blockSize() const;

    // Empty when the block or the gridded survey holds no points.
    std::optional<double> fit() const;
    double fitFor(const BlockTransform &transform) override;

    // Keeps the gridded survey points nearer than the distance to the block.
    // False, changing nothing, when none would remain or a cloud is empty.
    bool clipSurvey(double distance);

    // Iterative closest point of the reference onto the gridded survey from the
    // initial placement, in passes of shrinking pairing distance; false when a
    // pass did not converge.
    bool alignIcp(const BlockTransform::Matrix &initial, BlockTransform::Matrix &result);

private:
    struct Clouds;
    std::unique_ptr<Clouds> m_clouds;
    Math::Point3D m_origin;
};

} // namespace Tvl::Gantrel
