#pragma once

#include <QObject>

class ICommandContext;

// A click with the grid-outline tool: the outline of the filled cells around it traced under a
// progress display, offered in its dialog and kept as a selected area or the survey boundary.
class GridOutlineCommand : public QObject
{
    Q_OBJECT

public:
    explicit GridOutlineCommand(ICommandContext &context, QObject *parent = nullptr);
    ~GridOutlineCommand() override;

    void run(double x, double y);

private:
    void tell(const QString &text, bool critical);

    ICommandContext &m_context;
};
