/*
 * Runs dunmarch_run inside terminal_main and returns what that call gives.
 */
#include "dunmarch/dunmarch.h"
#include "platform/terminal.h"

int main() { return terminal_main([] { return dunmarch_run(); }); }
