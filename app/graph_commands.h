#pragma once
// The graph page's edits of the document: series shown or hidden, series colours, "Offset Year".
#include "view/statement_commands.h"

class CMainDoc;

void InstallGraphCommands(CMainDoc& document, View::StatementCommands& commands);
