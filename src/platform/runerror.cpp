/*
 * Turns a nonzero error number into an exception, leaving zero as success.
 */
#include "platform/runerror.h"

void run_check(int number) {
  if (number != 0) throw RunError(number);
}
