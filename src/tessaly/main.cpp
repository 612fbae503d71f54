/*
 * Passes the program's run to terminal_main, whose result becomes the exit status.
 */
#include "platform/terminal.h"
#include "tessaly/tessaly.h"

int main() { return terminal_main([] { return tessaly_run(); }); }
