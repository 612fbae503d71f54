// The colours of every screen and the printing helpers built on them.
#include "gravelin/gravelin.h"
#include "platform/rtscreen.h"

void Gravelin::normal() { rt_color(foreground, background); }
void Gravelin::inverse() { rt_color(0, 7); }

// Prints at a position and leaves the cursor after the text (no line end, so
// that rows 24 and 25 never scroll the screen).
void Gravelin::put(int row, int col, const std::string& text) {
  rt_locate(row, col);
  rt_print_more(text);
}

void Gravelin::blank(int row, int col, int count) { put(row, col, std::string(static_cast<std::size_t>(count), ' ')); }
