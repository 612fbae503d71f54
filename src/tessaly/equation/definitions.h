// The definition lines of block 12, as the run reads them from its working
// copy (the shared line table of the QUESTION procedures).
#pragma once

#include <string>

#include "tessaly/equation/equation.h"

constexpr char EQ_PARAGRAPH_MARK = '\x14';

enum class DefinitionKind { Undefined, Constant, List, Range };

// The working copy's lines that the run reads: as many as block 12 has, at
// most the 180 of the table.
int eq_working_lines();
// Copies block 12 into the working copy and joins the definitions that go
// on over several lines.
void eq_load_working_copy();
void eq_clear_working_copy();

// The text trimmed at the right, without one `end` character there and the
// blanks before it.
std::string eq_without_end(std::string text, char end);

// The definition text after "[NAME:" of a line, trimmed, without a trailing
// paragraph mark and then a trailing "]".
std::string eq_definition_text(const std::string& line, int name_length);
DefinitionKind eq_definition_kind(const std::string& definition);

// Entry `index` holds the name; appends "=" and the variable's value text.
void GiveVariableAValue(EquationState& state, const std::string& name, int index);
