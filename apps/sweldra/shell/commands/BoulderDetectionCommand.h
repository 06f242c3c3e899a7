#pragma once

#include <QObject>

class ICommandContext;

// "Boulder Detection...": the dialog, then the detection over the chosen area under a progress
// display, its outcome told and the views refreshed.
class BoulderDetectionCommand : public QObject
{
    Q_OBJECT

public:
    explicit BoulderDetectionCommand(ICommandContext &context, QObject *parent = nullptr);
    ~BoulderDetectionCommand() override;

    void open();

private:
    ICommandContext &m_context;
};
