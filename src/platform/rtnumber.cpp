#include "platform/rtscreen.h"

std::string rt_str(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string rt_number(long value) { return rt_str(value) + " "; }
