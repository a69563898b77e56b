// Process set-up for the console program.
#pragma once

// Process set-up for a console program that must survive its console: a closed pipe or a full
// disk must not kill it (SIGPIPE, SIGXFSZ), closed standard streams are reopened on the null
// device so no result file can take their place, and on Windows the standard streams are put in
// binary mode so the console bytes are the same on every platform.
void prepareConsole();
