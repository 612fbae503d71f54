// Start-up, the menu loop and the title screen.
#include "dunmarch/dunmarch.h"
#include "library/console.h"
#include "library/pickwin.h"
#include "library/settings.h"

// The order matters: the settings are read before their colour is passed on, and that comes before
// pick_colours.normal is used for the first clearing.
void Dunmarch::start_up() {
  at(1);  // the cursor is shown again when the program ends (dunmarch_run)
  at(2);
  def_read_corvale(Settings);
  at(3);
  pick_set_colour(Settings.color);
  con_set_attr(pick_colours.normal);
  clear_rows(1, 25);
}

// Has no normal return: Quit leaves by throwing DunmarchExit, and a creation run that ends in any
// ordinary way, finished or cancelled, comes back here to a redrawn menu.
void Dunmarch::menu_loop() {
  for (;;) {
    at(4);
    put(22, 1, " Create a tessaly disk     Quit ");
    show_title_screen();
    put(22, 77, "< >");
    // Counted from 0, unlike put: 21, 77 is the cell put calls 22, 78, between the brackets.
    pick_blink_block(21, 77);
    con_set_attr(pick_colours.normal);
    int key = 0;
    // Only codes below 256 are letters: PgDn (337) is no "Q", F9 (323) no "C".
    while (key != 'C' && key != 'Q') {
      const int typed = con_get_key();
      // Lower case is folded by hand: 'q' is 113, and 113 - 97 + 65 gives 81, 'Q'. Other keys keep
      // the loop waiting.
      key = typed < 256 && typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed;
    }
    if (key == 'Q') {
      con_set_attr(pick_colours.highlight);
      put(22, 27, " Quit ");
      con_set_attr(pick_colours.normal);
      put(22, 78, "Q");
      clear_rows(1, 25);
      throw DunmarchExit{0};
    }
    con_set_attr(pick_colours.highlight);
    put(22, 1, " Create a Tessaly Disk ");
    con_set_attr(pick_colours.normal);
    put(22, 78, "C");
    clear_rows(3, 20);
    create_test_disk();
  }
}

void Dunmarch::show_title_screen() {
  con_set_attr(pick_colours.normal);
  clear_rows(3, 20);
  // Rows 2 and 21 lie outside the rows 3 to 20 that the creation steps clear, so both rules stay
  // up during a run.
  fill_row(2, 205);
  fill_row(21, 205);
  con_set_attr(pick_colours.highlight);
  put(1, 28, "  TESSALY DISK CREATION  ");
  con_set_attr(pick_colours.normal);
  put_lines(6, 1,
            {"   A Tessaly disk can be used by students to take examinations interactively",
             "   at a computer.  The examinations can be used for study or review purposes,",
             "   or for actual testing when graded results would be recorded.  A Tessaly",
             "   diskette contains the Tessaly software, at least one examination file, ",
             "   and (if grades are to be recorded) a student roster file.  This program",
             "   will create a Tessaly diskette containing the files you select."});
}
