#pragma once

class ICommandContext;

// The accepted points of the inspection area fitted by a catenary, the curve written as
// "Catenary.xyz" in the project's export folder.
class CatenaryExportCommand
{
public:
    explicit CatenaryExportCommand(ICommandContext &context);

    void run();

private:
    ICommandContext &m_context;
};
