#pragma once

class ICommandContext;

// Writes the project's selected areas to their file, unless the open left that file as it is
// (the user was told so then). A failure is shown with the file and the reason; the areas stay
// as they are held, to be written by the next change or project save.
// Without a project there is no file: nothing is written and the user is told.
bool saveSelectedAreas(ICommandContext &context);
