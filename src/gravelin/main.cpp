#include "gravelin/gravelin.h"
#include "library/dheap.h"
#include "platform/terminal.h"

int main() {
  dheap_select_variant(DheapVariant::FillEachRequest);
  return terminal_main([] { return gravelin_run(); });
}
