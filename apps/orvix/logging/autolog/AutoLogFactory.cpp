#include "logging/autolog/AutoLogFactory.h"

#include "logging/autolog/AutoLogArea.h"
#include "logging/autolog/AutoLogDummy.h"
#include "logging/autolog/AutoLogPlannedLine.h"
#include "logging/autolog/AutoLogRemoteObs.h"

#include <QThread>

std::shared_ptr<AutoLogBase> createAutoLog(int mode, QObject *parent, const AutoLogSources &sources)
{
    std::shared_ptr<AutoLogBase> rule;
    switch (mode) {
    case 1:
        rule = std::make_shared<AutoLogRemoteObs>();
        break;
    case 2:
        rule = std::make_shared<AutoLogPlannedLine>(sources.lines);
        break;
    case 3:
        rule = std::make_shared<AutoLogArea>(sources.areas);
        break;
    default:
        rule = std::make_shared<AutoLogDummy>();
        break;
    }
    if (parent != nullptr && parent->thread() != rule->thread())
        rule->moveToThread(parent->thread());
    return rule;
}
