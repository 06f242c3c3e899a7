#pragma once

#include "modules/ModuleBase.h"

// Runs the planned lines without the operator's hand.
// For now only its place among the modules: name, thread and kinds.
class Automation : public ModuleBase
{
    Q_OBJECT

public:
    Automation();
    ~Automation() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

signals:
    void changeLineReverse(int reversed);
    void requestActiveLineSelection(int n_line_id, int b_reversed);

public slots:
    void refreshTransitLine();
};
