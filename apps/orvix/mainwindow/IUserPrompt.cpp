#include "mainwindow/IUserPrompt.h"

IUserPrompt::~IUserPrompt() = default;
