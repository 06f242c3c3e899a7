#pragma once

#include <QObject>

#include <functional>

class DiaBoulderDetection;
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

    // Tests answer the dialog here (it closes itself); none: the real dialog.
    static void setDialogHook(std::function<void(DiaBoulderDetection &)> hook);

private:
    ICommandContext &m_context;
};
