#pragma once

class ICommandContext;
class SpatialOperationRunner;

// The height shifts of the selected track's pings: shifted to the neighbouring tracks or reset,
// over the whole track or within the inspection area; and every shift of the project reset.
// Each is one undoable operation.
class PingShiftCommands
{
public:
    PingShiftCommands(ICommandContext &context, SpatialOperationRunner &runner);
    ~PingShiftCommands();

    void shiftToNeighbours();
    void shiftToNeighboursInInspectionArea();
    void reset();
    void resetInInspectionArea();
    void resetAll();

private:
    // True when the inspection area holds points of the track.
    bool trackInInspectionArea(int track) const;

    ICommandContext &m_context;
    SpatialOperationRunner &m_runner;
};
