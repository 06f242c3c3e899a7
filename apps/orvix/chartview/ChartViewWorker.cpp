/*
 * Empties the message queue into one reply on request and, if the request wants outlines, has
 * toolFrameOutline turn the last dredge result of each source id in that batch into an outline
 * stored under the same id.
 */
#include "chartview/ChartViewWorker.h"

#include "chartview/ChartViewContentRequest.h"
#include "chartview/ChartViewMessageContent.h"
#include "data/results/DredgeResult.h"
#include "math/RotationMatrix3.h"

ChartViewWorker::ChartViewWorker(int queueLimit)
    : Display::OrvixWidgetWorker(queueLimit, {503, 100, 101})
{ }

Tvl::Math::PolyLine3D ChartViewWorker::toolFrameOutline(const Tvl::Data::DredgeResult &result)
{
    Tvl::Math::PolyLine3D outline = result.toolOutline.convexHull();
    const Tvl::Math::Point3D &p = result.toolPosition;
    const Tvl::Math::RotationMatrix3 rotation(
        result.toolAttitude[0], result.toolAttitude[1], result.toolAttitude[2], 0);
    for (uint32_t i = 0; i < outline.count(); ++i) {
        Tvl::Math::Point3D &v = outline[i];
        // The shift has to come before the turn: the rotation is about the origin, which by then
        // is the tool position.
        v.x -= p.x;
        v.y -= p.y;
        v.z -= p.z;
        rotation.rotateFromEnu(v.x, v.y, v.z);
    }
    // An open triangle gets its first point again as a fourth; a hull of one or two points stays
    // as it is.
    if (outline.count() > 2 && !outline.isClosed())
        outline.addPoint(outline.at(0));
    return outline;
}

void ChartViewWorker::onRequest(const Tvl::OrvixShared::GuiMessage &request)
{
    auto content = std::make_shared<ChartViewMessageContent>();
    content->messages = takeQueued();
    const auto *wanted = dynamic_cast<const ChartViewContentRequest *>(request.content.get());
    if (wanted && wanted->outlineWanted) {
        // The pointers stay good only while content->messages is left unchanged.
        std::map<int, const Tvl::Data::DredgeResult *> newest;
        for (const auto &message : content->messages) {
            if (const auto *dredge = message.asDredgeResult())
                newest[dredge->getSourceId()] = dredge;
        }
        for (const auto &entry : newest)
            content->outlines[entry.first] = toolFrameOutline(*entry.second);
    }
    emit guiData(Tvl::OrvixShared::GuiMessage {content});
}
