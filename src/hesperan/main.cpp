/*
 * Runs hesperan_run under terminal_main and returns its result as exit status.
 */
#include "hesperan/hesperan.h"
#include "platform/terminal.h"

int main() { return terminal_main([] { return hesperan_run(); }); }
