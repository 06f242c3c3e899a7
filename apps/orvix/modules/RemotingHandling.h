#pragma once

#include "modules/ModuleBase.h"

// The remote display link between two acquisition programs.
// For now only its place among the modules: name, thread and kinds.
class RemotingHandling : public ModuleBase
{
    Q_OBJECT

public:
    RemotingHandling();
    ~RemotingHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

signals:
    // Carries a survey configuration item (kind 200) from the server.
    void surveyConfigArrived(const Tvl::OrvixShared::OrvixMessage &message);
    void disconnectedAsClient();
};
