/*
 * Runs the importer inside terminal_main and exits with its result.
 */
#include "palinor/palinor.h"
#include "platform/terminal.h"

int main() { return terminal_main([] { return palinor_run(); }); }
